#pragma once

#include "platform/datagrid.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

namespace tarvo {

// Column 1 texts that mark the outline rows of a norm library.
inline const QString kLibraryMarker = QStringLiteral("#");
inline const QString kChapterMarker = QStringLiteral("*");
inline const QString kSectionMarker = QStringLiteral("**");

// One node of a library's outline: a library, chapter or section (or the
// placeholder under a section). Nodes live in NormOutline::nodes and refer to
// each other by index.
struct OutlineNode {
    QString text;
    int row = 0;              // the library row the node stands for
    bool placeholder = false; // the number child of an unexpanded section
    QVector<int> children;
};

// The library's outline as the tree shows it after loading: top-level nodes
// in display order (the last library row read stands first).
struct NormOutline {
    QVector<OutlineNode> nodes;
    QVector<int> topLevel;
};

// A loaded norm library (".DEK"), immutable once loaded, so several worksheet
// windows can share one. Rows are the grid file's rows (row 0 is the header
// and is not read); columns 1 to 4 hold marker or code, name, unit and base
// price. Reads outside the grid give empty texts.
class NormLibrary
{
public:
    // Takes over the rows of a loaded grid.
    explicit NormLibrary(const DataGrid &grid);

    // Loads the file at path. Returns null with the reason (naming the file)
    // in *error when it is not a readable grid file, or is a worksheet. Libraries are shared: a
    // path whose file has not changed since it was last loaded (same size and
    // modification time) gives the library that is already in memory.
    static std::shared_ptr<const NormLibrary> load(const QString &path, QString *error);

    int rowCount() const { return int(mRows.size()); }
    int colCount() const { return mColCount; }
    const QString &text(int col, int row) const;
    const QString &code(int row) const { return text(1, row); }
    const QString &name(int row) const { return text(2, row); }
    const QString &unit(int row) const { return text(3, row); }
    const QString &price(int row) const { return text(4, row); }
    bool isMarkerRow(int row) const;

    // Columns 1 to 4 of a row joined by backslashes: a norm node's text.
    QString itemText(int row) const;

    // The outline built by the load rules: library rows become top-level
    // nodes in front of the earlier ones, chapters go under the latest
    // library (top level while there is none), sections under the latest
    // chapter (likewise) with a placeholder child naming the next row; rows
    // with an empty column 1 or 2 are skipped.
    const NormOutline &outline() const { return mOutline; }

    // The rows of a section whose norms start at `firstRow`: up to, not
    // including, the next marker row or to the end.
    QVector<int> sectionRows(int firstRow) const;

    // The first row at or after row 2 whose column 1 equals `code` exactly,
    // or -1. Indexed: no scan per lookup.
    int findCode(const QString &code) const;

    // Rows 1.. whose name contains `text` (case-sensitive); an empty text
    // matches nothing.
    QVector<int> findNames(const QString &text) const;

    // The rows in grid form, sharing their cells, to fill a window's hidden grid.
    void fillGrid(DataGrid &grid) const;

private:
    void buildOutline();

    QVector<GridRow> mRows;
    int mColCount = 0;
    NormOutline mOutline;
    QHash<QString, int> mCodeIndex;
};

} // namespace tarvo
