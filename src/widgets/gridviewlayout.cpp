// GridView: keeping the view's layout (header sizes, hidden columns, row
// heights, spans) in step with the grid, in both directions.

#include "platform/datagrid.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

namespace tarvo {

void GridView::syncAll()
{
    if (!mGrid)
        return;
    QScopedValueRollback applying(mApplying, true);
    horizontalHeader()->setFixedHeight(mGrid->rowCount() > 0 ? mGrid->rowHeight(0)
                                                             : DataGrid::kHeaderRowHeight);
    updateRowNumberWidth();
    for (int col = 1; col < mGrid->colCount(); ++col)
        applyColumn(col);
    applyDefaultRowHeight();
    applySpans();
}

void GridView::applyColumn(int col)
{
    if (mWritingBack || !mGrid)
        return;
    if (col == 0) {
        updateRowNumberWidth();
        return;
    }
    const int section = col - 1;
    if (section >= mModel->columnCount())
        return;
    QScopedValueRollback applying(mApplying, true);
    const bool hidden = mGrid->isColHidden(col);
    if (hidden != isColumnHidden(section))
        setColumnHidden(section, hidden);
    // A hidden section remembers the size for when it is shown again, as the grid does.
    horizontalHeader()->resizeSection(section, mGrid->colWidth(col));
}

void GridView::applyRowHeight(int row)
{
    if (row < 1 || row - 1 >= mModel->rowCount())
        return;
    QScopedValueRollback applying(mApplying, true);
    verticalHeader()->resizeSection(row - 1, mGrid->rowHeight(row));
}

void GridView::applyDefaultRowHeight()
{
    QScopedValueRollback applying(mApplying, true);
    // This resizes every section, also those with heights of their own, so
    // those are set again afterwards.
    verticalHeader()->setDefaultSectionSize(mGrid->defaultRowHeight());
    applyOwnRowHeights(1, mGrid->rowCount() - 1);
}

void GridView::applyOwnRowHeights(int first, int last)
{
    last = std::min(last, mModel->rowCount());
    if (first > last)
        return;
    QScopedValueRollback applying(mApplying, true);
    // With updates on, each resize recomputes section positions to repaint,
    // which is quadratic over a large sheet with many fitted rows.
    QHeaderView *vh = verticalHeader();
    vh->setUpdatesEnabled(false);
    for (int row = first; row <= last; ++row) {
        if (mGrid->hasOwnRowHeight(row))
            vh->resizeSection(row - 1, mGrid->rowHeight(row));
    }
    vh->setUpdatesEnabled(true);
}

void GridView::applySpans()
{
    if (!mGrid || (!mHasSpans && mGrid->mergedAreas().isEmpty()))
        return;
    clearSpans();
    mHasSpans = false;
    // The fixed row and column are headers and cannot take part in a span.
    for (const QRect &m : mGrid->mergedAreas()) {
        const int top = std::max(m.top(), 1);
        const int left = std::max(m.left(), 1);
        const int bottom = std::min(m.bottom(), mModel->rowCount());
        const int right = std::min(m.right(), mModel->columnCount());
        if (bottom < top || right < left || (bottom == top && right == left))
            continue;
        setSpan(top - 1, left - 1, bottom - top + 1, right - left + 1);
        mHasSpans = true;
    }
}

void GridView::updateRowNumberWidth()
{
    if (!mGrid)
        return;
    QHeaderView *vh = verticalHeader();
    // Never narrower than the largest row number, or long sheets would show "1…".
    const int margin = vh->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, vh);
    const int needed = vh->fontMetrics().horizontalAdvance(
                           QString::number(std::max(mModel->rowCount(), 1)))
        + 2 * margin + 2;
    vh->setFixedWidth(std::max(mGrid->colWidth(0), needed));
    vh->setVisible(mGrid->colCount() == 0 || !mGrid->isColHidden(0));
}

void GridView::onRowsInserted(int at, int count)
{
    if (at >= 1)
        applyOwnRowHeights(at, at + count - 1);
    updateRowNumberWidth();
    applySpans();
}

void GridView::onRowsRemoved()
{
    updateRowNumberWidth();
    applySpans();
}

void GridView::onColsChanged()
{
    if (!mGrid)
        return;
    for (int col = 0; col < mGrid->colCount(); ++col)
        applyColumn(col);
    applySpans();
}

void GridView::onRowHeightChanged(int row)
{
    if (mWritingBack || !mGrid)
        return;
    if (row < 0)
        applyDefaultRowHeight();
    else if (row == 0)
        horizontalHeader()->setFixedHeight(mGrid->rowHeight(0));
    else
        applyRowHeight(row);
}

void GridView::onModelAboutToReset()
{
    if (mSwitchingGrid) {
        mSavedCurrent = QPoint(1, 1);
        mSavedSelection = QRect();
    } else {
        mSavedCurrent = currentCell();
        mSavedSelection = selectionRect();
    }
    // The grid is being rebuilt (its updates are suspended): no painting until it is done.
    setUpdatesEnabled(false);
}

void GridView::onModelReset()
{
    syncAll();
    const QPoint current = clampToGrid(mSavedCurrent);
    const QModelIndex index = mModel->indexOf(current.x(), current.y());
    if (mSavedCurrent.x() >= 0 && index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        if (mSavedSelection.isValid() && mSavedSelection.size() != QSize(1, 1)) {
            const QPoint a = clampToGrid(mSavedSelection.topLeft());
            const QPoint b = clampToGrid(mSavedSelection.bottomRight());
            selectionModel()->select(QItemSelection(mModel->indexOf(a.x(), a.y()),
                                                    mModel->indexOf(b.x(), b.y())),
                                     QItemSelectionModel::ClearAndSelect);
        }
    }
    setUpdatesEnabled(true);
}

void GridView::onColumnResized(int section, int oldSize, int newSize)
{
    (void)oldSize;
    if (mApplying || !mGrid)
        return;
    QScopedValueRollback writing(mWritingBack, true);
    const int col = section + 1;
    // Hiding a section reports a resize to 0; the grid keeps the width.
    if (newSize == 0) {
        mGrid->setColHidden(col, true);
        return;
    }
    mGrid->setColHidden(col, false);
    mGrid->setColWidth(col, newSize);
}

void GridView::onRowResized(int section, int oldSize, int newSize)
{
    (void)oldSize;
    if (mApplying || !mGrid)
        return;
    QScopedValueRollback writing(mWritingBack, true);
    mGrid->setRowHeight(section + 1, newSize);
}

void GridView::onRowSectionMoved(int logical, int oldVisual, int newVisual)
{
    (void)logical;
    if (mRestoringHeader || !mGrid)
        return;
    {
        QScopedValueRollback restoring(mRestoringHeader, true);
        verticalHeader()->moveSection(newVisual, oldVisual);
    }
    // Sections are data rows, one below their grid row (row 0 is the title row).
    const int from = oldVisual + 1;
    const int to = newVisual + 1;
    const int col = currentCell().x();
    if (isEditing())
        closeOpenEditor(true);
    if (!mHooks || !mHooks->moveRow(from, to)) {
        const GridRow row = mGrid->rowData(from);
        mGrid->deleteRows(from, 1);
        mGrid->insertRowData(to, {row});
    }
    setCurrentCell(std::max(col, 1), to);
}

void GridView::paintWorkSpace(QPaintEvent *event)
{
    const int right = horizontalHeader()->length() - horizontalHeader()->offset();
    const int bottom = verticalHeader()->length() - verticalHeader()->offset();
    QRegion outside(viewport()->rect());
    outside -= QRect(0, 0, right, bottom);
    outside &= event->region();
    if (outside.isEmpty())
        return;
    QPainter painter(viewport());
    const QColor space = palette().color(QPalette::Dark);
    for (const QRect &r : outside)
        painter.fillRect(r, space);
}

} // namespace tarvo
