/*
 * Arranges the sub-windows of an MDI area and keeps the 窗口 menu's window list current. tileRects
 * is pure geometry. tileSubWindows first packs the minimised windows along the bottom with
 * arrangeMinimized, then tiles the other visible windows above them. updateWindowList marks its
 * entries with a dynamic property so that it can remove them on the next call.
 */
#include "app/mdiarrange.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <cmath>

namespace tarvo {

namespace {

// Name of the boolean dynamic property that marks the actions added by updateWindowList.
const char *const kListProperty = "tarvoWindowListEntry";

QRect transposed(const QRect &r)
{
    // Swaps x with y and width with height, so a column layout becomes a band layout; applying it
    // twice gives back the rectangle.
    return QRect(r.y(), r.x(), r.height(), r.width());
}

QList<QMdiSubWindow *> windowsWhere(QMdiArea *area, bool minimized)
{
    QList<QMdiSubWindow *> result;
    for (QMdiSubWindow *w : area->subWindowList(QMdiArea::CreationOrder)) {
        // Hidden windows are left out of both lists, and creation order decides the tiling order.
        if (!w->isHidden() && w->isMinimized() == minimized)
            result.append(w);
    }
    return result;
}

} // namespace

QList<QRect> tileRects(const QRect &area, int count, Qt::Orientation orientation)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // Lay out as columns in a space where "width" is the dimension split
    // between columns; horizontal tiling swaps the axes before and after.
    const bool turn = orientation == Qt::Horizontal;
    const QRect space = turn ? transposed(area) : area;
    // For count 5, perColumn is 2 and columns is 5 / 2 = 2, so the first column gets 2 windows and
    // the last column the remaining 3. For count 3, perColumn is 1, giving three columns of one.
    int perColumn = int(std::sqrt(double(count)));
    const int columns = count / perColumn;
    int placed = 0;
    for (int c = 0; c < columns; ++c) {
        if (c == columns - 1)
            perColumn = count - placed;
        // Edges come from integer division of the full width, so neighbouring cells share an edge
        // and the last one ends at the right side. A width of 100 over 3 columns gives 0–33, 33–66
        // and 66–100.
        const int x1 = space.left() + space.width() * c / columns;
        const int x2 = space.left() + space.width() * (c + 1) / columns;
        for (int r = 0; r < perColumn; ++r) {
            const int y1 = space.top() + space.height() * r / perColumn;
            const int y2 = space.top() + space.height() * (r + 1) / perColumn;
            const QRect cell(x1, y1, x2 - x1, y2 - y1);
            rects.append(turn ? transposed(cell) : cell);
            ++placed;
        }
    }
    return rects;
}

void tileSubWindows(QMdiArea *area, Qt::Orientation orientation)
{
    const QList<QMdiSubWindow *> windows = windowsWhere(area, false);
    QRect space = area->viewport()->rect();
    const QList<QMdiSubWindow *> icons = windowsWhere(area, true);
    if (!icons.isEmpty()) {
        arrangeMinimized(area);
        int top = space.bottom();
        for (QMdiSubWindow *w : icons)
            top = std::min(top, w->geometry().top());
        // Tiling then stops one pixel above the highest minimised window.
        space.setBottom(top - 1);
    }
    const QList<QRect> rects = tileRects(space, int(windows.size()), orientation);
    for (int i = 0; i < windows.size() && i < rects.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

void arrangeMinimized(QMdiArea *area)
{
    const QRect space = area->viewport()->rect();
    int x = space.left();
    int rowBottom = space.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow *w : windowsWhere(area, true)) {
        const QSize size = w->size();
        // A window starts a new row only when it would cross the right edge and is not already
        // first in its row, so a window wider than the area still gets a row. With a viewport 300
        // wide and icons 160 wide, the second icon would end at 320, so it opens a row above the
        // first.
        if (x > space.left() && x + size.width() > space.right() + 1) {
            rowBottom -= rowHeight;
            x = space.left();
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        // Rows stack upward from the bottom edge; once they reach the top, further windows are
        // held at the top edge.
        w->move(x, std::max(space.top(), rowBottom - size.height()));
        x += size.width();
    }
}

void updateWindowList(QMenu *menu, QMdiArea *area)
{
    for (QAction *a : menu->actions()) {
        if (a->property(kListProperty).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    }
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    QAction *separator = menu->addSeparator();
    separator->setProperty(kListProperty, true);
    int number = 0;
    for (QMdiSubWindow *w : windows) {
        ++number;
        // Windows numbers its window list from 1 to 9 and then goes on unnumbered.
        const QString prefix = number <= 9 ? QStringLiteral("&%1 ").arg(number) : QString();
        QString caption = w->windowTitle();
        // Doubling & keeps a title's ampersands literal instead of turning them into mnemonics.
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *entry = menu->addAction(prefix + caption);
        entry->setProperty(kListProperty, true);
        entry->setCheckable(true);
        entry->setChecked(w == area->activeSubWindow());
        // The QPointer lets the entry do nothing for a window closed before the menu is rebuilt.
        QPointer<QMdiSubWindow> target(w);
        QObject::connect(entry, &QAction::triggered, area, [area, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            area->setActiveSubWindow(target);
        });
    }
}

} // namespace tarvo
