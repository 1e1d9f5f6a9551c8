#pragma once

#include <QList>
#include <QRect>

class QMdiArea;
class QMenu;

namespace tarvo {

// How the 窗口 menu arranges the worksheet windows. QMdiArea only tiles in a
// grid of its own choosing, so horizontal and vertical tiling are done here.

// Rectangles for `count` windows tiled over `area`. Vertical tiling puts the
// windows side by side: floor(sqrt(count)) windows per column, the last
// column taking the rest. Horizontal tiling is the same layout turned, so
// the windows are stacked in bands from top to bottom. Rectangles cover the
// area without overlap, in window order (column by column, or band by band).
QList<QRect> tileRects(const QRect &area, int count, Qt::Orientation orientation);

// Tiles the sub-windows that are not minimised (restoring a maximised one
// first), leaving the bottom row free for minimised windows when there are any.
void tileSubWindows(QMdiArea *area, Qt::Orientation orientation);

// Lines the minimised sub-windows up along the bottom edge, left to right,
// in further rows upwards when one row is full.
void arrangeMinimized(QMdiArea *area);

// Rewrites the list of open sub-windows at the end of `menu`: a separator and
// one checkable entry "&1 caption", "&2 caption", ... per window, the active
// one checked; choosing an entry activates its window. Entries added by an
// earlier call are removed first; the menu's own items stay.
void updateWindowList(QMenu *menu, QMdiArea *area);

} // namespace tarvo
