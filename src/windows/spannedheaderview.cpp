/*
 * Draws a multi-row header whose cells sit over ranges of the table's columns. setCells stores the
 * rows and cells and fixes the height, and paintEvent maps each cell onto section positions.
 */
#include "windows/spannedheaderview.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace tarvo {

SpannedHeaderView::SpannedHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void SpannedHeaderView::setCells(int rows, const QVector<HandbookHeader> &cells)
{
    // Never fewer than one row, so paintEvent can divide by mRows; two rows give a 40-pixel
    // header.
    mRows = qMax(1, rows);
    mCells = cells;
    setFixedHeight(mRows * kRowHeight);
    viewport()->update();
}

QSize SpannedHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(mRows * kRowHeight);
    return size;
}

void SpannedHeaderView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(viewport());
    const int rowHeight = viewport()->height() / mRows;
    for (const HandbookHeader &cell : mCells) {
        const int first = cell.column - 1;
        // Cell column 3 with span 2 covers sections 2 and 3; cells that reach past the last
        // section are skipped.
        const int last = first + cell.columnSpan - 1;
        if (first < 0 || last >= count())
            continue;
        const int x = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        const int y = cell.row * rowHeight;
        // The bottom row takes what integer division leaves: a 41-pixel viewport with 2 rows gives
        // rows of 20, and a cell in row 1 gets height 21.
        const int height = cell.row + cell.rowSpan >= mRows ? viewport()->height() - y
                                                            : cell.rowSpan * rowHeight;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(x, y, right - x, height);
        option.section = first;
        option.text = cell.text;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace tarvo
