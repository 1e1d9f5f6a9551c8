#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvo {

class DataGrid;
class Worksheet;

// The worksheet's clipboard: blocks of cells travel as tab-separated text,
// the form spreadsheets exchange. A field holding a tab, a line break or a
// leading quote is quoted ("…", quotes doubled), as spreadsheets do. The
// clipboard itself stays with the window; texts go in and out as QString.
class ClipboardText
{
public:
    // The insert-copied state shared by every worksheet: 1 after a Copy,
    // -1 while an inserted paste runs, 0 after any paste.
    static int insertCopiedState();
    static void setInsertCopiedState(int state);

    // The selected block as tab-separated lines (no line break at the end).
    static QString copy(const DataGrid &grid, const QRect &selection);
    // Splits tab-separated text into rows of fields; one line break at the
    // end is dropped (spreadsheets end every line with one).
    static QVector<QStringList> parse(const QString &text);

    // Pastes text at `at` (its top-left cell), growing the sheet by rows when
    // the block reaches past the last row; fields beyond the last column are
    // dropped. Column 6 and locked cells are never written (they take no
    // typing either). With insertRows, as many empty rows as the block has
    // are inserted at at.y() first, so the block lands above the row that was
    // there. One undoable step; the written cells are handled as edits
    // (applyEditsAsOneStep), so pasted formulas evaluate. Returns the pasted area (empty when nothing
    // was written).
    static QRect paste(Worksheet &sheet, const QString &text, QPoint at, bool insertRows = false);

    // Cut: the selection's text for the clipboard; the cells that paste could
    // write are emptied as one undoable step.
    static QString cut(Worksheet &sheet, const QRect &selection);
};

} // namespace tarvo
