#pragma once

#include "platform/cellstyle.h"
#include "platform/rowcells.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QVector>

#include <functional>
#include <initializer_list>

namespace tarvo {

// Everything stored for one row, used to move rows in and out of the grid
// (undo of row deletion, pastes, loading).
struct GridRow {
    RowCells cells;
    int height = 0; // 0: the grid's default row height
};

// A text grid addressed (column, row), both from 0. Row 0 is the fixed title
// row and column 0 the fixed row-number column; data rows are 1..rowCount()-1.
// Headless: it needs QtGui only for colours and fonts in styles.
//
// Text-change contract: setText() notifies the text-change handler with
// (column, row) unless updates are suspended (beginUpdate) or a notification
// is being handled already (no nested notification).
//
// Size-change contract: every change of a column width or a row height, by
// anyone and also while updates are suspended, calls the size-change handler.
//
// The view signals are emitted only while updates are not suspended; when the
// last endUpdate() resumes them, gridReset() tells views to reread everything.
class DataGrid : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHeaderRowHeight = 20;
    static constexpr int kDefaultColWidth = 73;

    explicit DataGrid(QObject *parent = nullptr);

    int rowCount() const { return int(mRows.size()); }
    int colCount() const { return int(mCols.size()); }
    void setRowCount(int rows);
    void setColCount(int cols);
    bool isValid(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < colCount() && row < rowCount();
    }

    // Texts. Out-of-range reads give an empty text; out-of-range writes are ignored.
    const QString &text(int col, int row) const
    {
        const GridCell *c = cellAt(col, row);
        return c ? c->text : kNoText;
    }
    void setText(int col, int row, const QString &text);

    // Hints for scans down many rows, which otherwise wait on the memory for
    // each row's cells and then for each text: fetch the cells of `row` and
    // the texts of the columns in row `textRow` (whose cells were fetched
    // earlier). Out-of-range rows are ignored.
    void prefetchAhead(int row, int textRow, std::initializer_list<int> cols) const
    {
        if (row < rowCount()) {
            for (int col : cols)
                mRows.at(row).prefetchCell(col);
        }
        if (textRow < rowCount()) {
            for (int col : cols)
                mRows.at(textRow).prefetchText(col);
        }
    }

    // Styles. cellStyle() is the effective style: the cell's own, else its column's.
    CellStyle cellStyle(int col, int row) const { return styleOf(col, row); }
    // The same without a copy; valid until the style table grows.
    const CellStyle &styleOf(int col, int row) const;
    bool hasOwnStyle(int col, int row) const;
    void setCellStyle(int col, int row, const CellStyle &style);
    // Gives the cell its effective style with another background (nothing
    // happens when it has that background already).
    void setCellBackground(int col, int row, const QColor &colour);
    void clearCellStyle(int col, int row);
    CellStyle columnStyle(int col) const;
    void setColumnStyle(int col, const CellStyle &style);
    // The style table (index 0 is the default style); indices stay valid for
    // the grid's lifetime.
    const QVector<CellStyle> &styleTable() const { return mStyles; }
    int internStyle(const CellStyle &style);

    // Column layout. A hidden column keeps its width for showing it again.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    bool isColHidden(int col) const;
    void setColHidden(int col, bool hidden);

    // Row layout. Row 0 has the header height unless set individually.
    int defaultRowHeight() const { return mDefaultRowHeight; }
    void setDefaultRowHeight(int height);
    int rowHeight(int row) const;
    bool hasOwnRowHeight(int row) const;
    void setRowHeight(int row, int height);
    bool autoRowHeight() const { return mAutoRowHeight; }
    void setAutoRowHeight(bool on) { mAutoRowHeight = on; }

    // Fitting rows to wrapped text needs fonts; the window installs a measurer
    // that returns the height a text needs in a cell of the given width. Without
    // one, rows are not fitted (headless use).
    using TextHeightMeasurer = std::function<int(const QString &, const CellStyle &, int width)>;
    void setTextHeightMeasurer(TextHeightMeasurer measurer) { mMeasurer = std::move(measurer); }
    bool canFitRows() const { return bool(mMeasurer); }
    // Fits data rows first..last (clamped) to their wrapped text; changes only
    // rows whose height differs. Works while updates are suspended.
    void fitRowHeights(int first, int last);

    // The grid's own font (name, points): cells whose style names no font or
    // size take it. Printing and the Excel export read it; views keep a font
    // of their own. Not part of the grid file; stays with the grid on clear()
    // and assignContents(). Empty and 0 until set.
    const QString &fontName() const { return mFontName; }
    int fontSize() const { return mFontSize; }
    void setFont(const QString &name, int pointSize)
    {
        mFontName = name;
        mFontSize = pointSize;
    }

    // Merged areas, in grid coordinates (x = column, y = row).
    const QVector<QRect> &mergedAreas() const { return mMerges; }
    void addMergedArea(const QRect &area);
    void removeMergedAreasIn(const QRect &area);
    void clearMergedAreas();
    // Replaces all merged areas at once (loading a file). Returns false and
    // changes nothing when an area is a single cell, reaches outside the grid
    // or overlaps another one.
    bool setMergedAreas(const QVector<QRect> &areas);

    // Structure. Inserted rows are empty with the default height; inserted
    // columns take the default width and style.
    void insertRows(int at, int count);
    void deleteRows(int at, int count);
    void insertCols(int at, int count);
    void deleteCols(int at, int count);
    GridRow rowData(int row) const;
    void insertRowData(int at, const QVector<GridRow> &rows);

    // Empties the texts and own styles of the cells in the area; does not notify.
    void clearCells(const QRect &area);
    // Removes all rows, columns, styles and merges (as loading a file does first).
    void clear();
    // Takes over everything source holds (cells, styles, columns, row heights,
    // the default row height, merges) and leaves source as after clear(). The
    // handlers, the measurer, automatic row heights and the suspension count
    // stay with this grid. Raises no text-change notification; calls the
    // size-change handler once, as a document's new layout is a size change;
    // views hear gridAboutToReset/gridReset (at endUpdate() while suspended).
    void assignContents(DataGrid &&source);

    // Suspend and resume updates; calls nest.
    void beginUpdate();
    void endUpdate();
    bool updatesSuspended() const { return mSuspend > 0; }
    bool inTextNotification() const { return mNotifying; }

    // Texts written while a blocker lives raise no text-change notification,
    // as if a notification were being handled: the owner's own writes.
    class NotificationBlocker
    {
    public:
        explicit NotificationBlocker(DataGrid &grid) : mGrid(grid), mWas(grid.mNotifying)
        {
            grid.mNotifying = true;
        }
        ~NotificationBlocker() { mGrid.mNotifying = mWas; }
        NotificationBlocker(const NotificationBlocker &) = delete;
        NotificationBlocker &operator=(const NotificationBlocker &) = delete;

    private:
        DataGrid &mGrid;
        bool mWas;
    };

    using TextChangedHandler = std::function<void(int col, int row)>;
    void setTextChangedHandler(TextChangedHandler handler) { mTextChanged = std::move(handler); }
    using SizeChangedHandler = std::function<void()>;
    void setSizeChangedHandler(SizeChangedHandler handler) { mSizeChanged = std::move(handler); }

    // For indexes kept in step with the texts: every setText() calls the
    // write observer with the cell and its text before the write, also while
    // updates are suspended or notifications blocked. Texts that change in
    // any other way (rows or columns inserted or removed, cells cleared, rows
    // inserted with their data, the grid cleared or replaced) change the
    // structure version instead; appending empty rows at the end leaves it.
    using TextWriteObserver = std::function<void(int col, int row, const QString &previous)>;
    void setTextWriteObserver(TextWriteObserver observer) { mWriteObserver = std::move(observer); }
    quint64 structureVersion() const { return mStructureVersion; }
    // For indexes of row positions that can follow a move instead of being
    // rebuilt: called when inserting (count > 0) or deleting (count < 0)
    // rows at `at` changed the structure version from `before` to `after`.
    using RowShiftObserver = std::function<void(int at, int count, quint64 before, quint64 after)>;
    void setRowShiftObserver(RowShiftObserver observer) { mRowShiftObserver = std::move(observer); }

signals:
    void cellsChanged(int left, int top, int right, int bottom);
    void rowsAboutToBeInserted(int at, int count);
    void rowsInserted(int at, int count);
    void rowsAboutToBeRemoved(int at, int count);
    void rowsRemoved(int at, int count);
    void colsAboutToBeInserted(int at, int count);
    void colsInserted(int at, int count);
    void colsAboutToBeRemoved(int at, int count);
    void colsRemoved(int at, int count);
    void columnLayoutChanged(int col);
    void rowHeightChanged(int row); // -1: the default height changed
    void mergesChanged();
    void gridAboutToReset();
    void gridReset();

private:
    struct Column {
        int width = kDefaultColWidth;
        bool hidden = false;
        qint32 style = 0;
    };

    static inline const QString kNoText;

    const GridCell *cellAt(int col, int row) const
    {
        return isValid(col, row) ? mRows.at(row).find(col) : nullptr;
    }
    int fittedHeight(int row) const;
    void notifySize();
    bool live() const { return mSuspend == 0; }

    QVector<RowCells> mRows;
    QVector<int> mRowHeights; // 0: default
    QVector<Column> mCols;
    QVector<CellStyle> mStyles;
    QHash<CellStyle, int> mStyleIndex;
    qsizetype mLastInterned = 0; // the style internStyle gave last
    // The last background change: style `from` with `colour` is style `to`,
    // while the style table is the one of `structure` (clearing the grid or
    // taking another's contents replaces the table and bumps the version).
    struct Restyle {
        quint64 structure = 0;
        int from = -1;
        QColor colour;
        int to = -1;
    };
    Restyle mRestyle;
    QVector<QRect> mMerges;
    int mDefaultRowHeight = 19;
    QString mFontName;
    int mFontSize = 0;
    bool mAutoRowHeight = false;
    int mSuspend = 0;
    bool mNotifying = false;
    TextChangedHandler mTextChanged;
    SizeChangedHandler mSizeChanged;
    TextWriteObserver mWriteObserver;
    RowShiftObserver mRowShiftObserver;
    quint64 mStructureVersion = 1;
    TextHeightMeasurer mMeasurer;
};

} // namespace tarvo
