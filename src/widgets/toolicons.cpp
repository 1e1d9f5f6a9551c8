/*
 * Draws the toolbar pictures in code and bundles each as a QIcon with several sizes. toolIcon
 * renders the chosen ToolIcon into transparent pixmaps of 16 to 48 pixels, scaling each painter so
 * drawIcon and its helpers work in one 20-unit coordinate space whatever the pixmap size. The
 * helpers draw shared shapes (pages, text lines, sheet rows, plus signs, letters, arrows, panes)
 * and set the pen they draw with and, where they fill, the brush, so each case in drawIcon sets
 * any colour it needs after calling them. Later shapes paint over earlier ones, so the order of
 * calls in a case decides what shows in front.
 */
#include "widgets/toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tarvo {

namespace {

// One palette for every picture: a dark outline, a light paper fill and a few
// accents, so the toolbar reads as one family.
const QColor kInk(0x2d, 0x3e, 0x50);
const QColor kPaper(0xfb, 0xfc, 0xfe);
const QColor kBlue(0x2f, 0x7e, 0xd8);
const QColor kGreen(0x3a, 0x9d, 0x23);
const QColor kRed(0xd6, 0x45, 0x41);
const QColor kOrange(0xe6, 0x9a, 0x28);
const QColor kYellow(0xf4, 0xd0, 0x3f);

// All drawing happens on a 20 x 20 canvas that is scaled to the pixmap.
constexpr qreal kCanvas = 20.0;

// Round joins and caps keep thin strokes from ending in sharp corners when scaled down; the
// defaults give the 1.3-unit ink outline.
QPen inkPen(qreal width = 1.3, const QColor &color = kInk)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Draws a sheet of paper filling r; with foldedCorner the top-right corner is cut 4 units
// diagonally and the fold drawn inside it, e.g. r = (4, 2, 12, 16) is cut from (12, 2) to (16, 6).
void page(QPainter &p, const QRectF &r, bool foldedCorner = true)
{
    QPainterPath path;
    const qreal fold = foldedCorner ? 4.0 : 0.0;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(kPaper);
    p.drawPath(path);
    if (foldedCorner) {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(r.right() - fold, r.top()),
                                 QPointF(r.right() - fold, r.top() + fold),
                                 QPointF(r.right(), r.top() + fold)});
    }
}

// Draws count blue horizontal lines from x1 to x2, step units apart from y down; with y = 6.5,
// count 4 and the default step they sit at 6.5, 9, 11.5 and 14.
void textLines(QPainter &p, qreal x1, qreal x2, qreal y, int count, qreal step = 2.5)
{
    p.setPen(inkPen(1.0, kBlue));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}

// A small worksheet: three rows with a highlighted one, for the row commands.
void sheetRows(QPainter &p, int highlight, const QColor &accent)
{
    p.setPen(inkPen());
    // Rows are 4.5 units tall and stack from y = 3, so the three end at y = 16.5; a highlight of
    // -1 matches no row and leaves all three paper-coloured.
    for (int i = 0; i < 3; ++i) {
        const QRectF row(2.5, 3 + i * 4.5, 11, 4.5);
        p.setBrush(i == highlight ? accent.lighter(160) : kPaper);
        p.drawRect(row);
    }
}

void plusSign(QPainter &p, QPointF c, const QColor &color)
{
    // A 6-unit cross centred on c, drawn with a 2-unit pen in the given colour.
    p.setPen(inkPen(2.0, color));
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
}

void letter(QPainter &p, const QString &text, bool bold, bool italic, const QRectF &box)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    // The pixel size is in canvas units, so after scaling it grows with the pixmap, to 33.6 pixels
    // at 48.
    f.setPixelSize(14);
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(box, Qt::AlignCenter, text);
}

void curvedArrow(QPainter &p, bool clockwise)
{
    QPainterPath arc;
    const QRectF circle(4, 5, 12, 11);
    p.setPen(inkPen(1.8, kBlue));
    p.setBrush(Qt::NoBrush);
    // arcTo takes degrees counterclockwise from three o'clock and a negative sweep goes clockwise,
    // so the clockwise arc runs from 160 down to -60 degrees and the other from 20 up to 240.
    if (clockwise) {
        arc.arcMoveTo(circle, 160);
        arc.arcTo(circle, 160, -220);
    } else {
        arc.arcMoveTo(circle, 20);
        arc.arcTo(circle, 20, 220);
    }
    p.drawPath(arc);
    // The head sits where the arc begins: 160 degrees on the 12 x 11 ellipse centred at (10, 10.5)
    // is about (4.4, 8.6), and 20 degrees is its mirror about x = 10; the point is 3.2 units
    // below.
    const QPointF tip = clockwise ? QPointF(4.4, 8.5) : QPointF(15.6, 8.5);
    const qreal dx = clockwise ? 1 : -1;
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF{tip + QPointF(-2.6 * dx, -0.5), tip + QPointF(2.6 * dx, -0.5),
                            tip + QPointF(0, 3.2)});
}

void normPane(QPainter &p, bool open)
{
    p.setPen(inkPen());
    p.setBrush(kPaper);
    p.drawRect(QRectF(2, 3, 16, 14));
    // split is the x where the left pane ends, 8.5 when the library pane is open and 4 when only a
    // narrow strip shows; the text lines start 2 units right of it.
    const qreal split = open ? 8.5 : 4.0;
    p.setBrush(open ? kGreen.lighter(170) : kInk.lighter(250));
    p.drawRect(QRectF(2, 3, split - 2, 14));
    if (open) {
        // tree lines of the norm library
        p.setPen(inkPen(1.0, kGreen.darker(130)));
        p.drawLine(QPointF(3.5, 6), QPointF(7, 6));
        p.drawLine(QPointF(4.5, 9), QPointF(7, 9));
        p.drawLine(QPointF(4.5, 12), QPointF(7, 12));
        p.drawLine(QPointF(3.8, 6), QPointF(3.8, 12));
    }
    textLines(p, split + 2, 16.5, 6.5, 4);
    // the arrow tells which way the command moves the splitter
    p.setPen(Qt::NoPen);
    p.setBrush(open ? kRed : kGreen);
    // With y = 17.5 the triangle spans 16.5 to 19.9, just inside the 20-unit canvas; it points
    // left in red when open and right in green when closed.
    const qreal y = 17.5;
    if (open)
        p.drawPolygon(QPolygonF{QPointF(9.5, y - 1), QPointF(6.5, y + 1.2), QPointF(9.5, y + 2.4)});
    else
        p.drawPolygon(QPolygonF{QPointF(5, y - 1), QPointF(8, y + 1.2), QPointF(5, y + 2.4)});
}

void drawIcon(QPainter &p, ToolIcon kind)
{
    switch (kind) {
    // Draws nothing; toolIcon already returns an empty icon for None before painting.
    case ToolIcon::None:
        break;
    case ToolIcon::New:
        page(p, QRectF(4, 2, 12, 16));
        plusSign(p, QPointF(13.5, 14.5), kGreen);
        break;
    case ToolIcon::Open: {
        p.setPen(inkPen());
        p.setBrush(kYellow.darker(110));
        p.drawRect(QRectF(2, 5, 14, 11));
        p.setBrush(kYellow);
        p.drawPolygon(QPolygonF{QPointF(4.5, 8.5), QPointF(18.5, 8.5), QPointF(16, 16), QPointF(2, 16)});
        break;
    }
    case ToolIcon::Save:
    case ToolIcon::SaveAs:
        p.setPen(inkPen());
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3, 3, 14, 14), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6, 3, 8, 5));
        p.drawRect(QRectF(5.5, 11, 9, 6));
        // SaveAs is the Save disk with an orange diagonal stroke across its lower-right corner.
        if (kind == ToolIcon::SaveAs) {
            p.setPen(inkPen(1.6, kOrange));
            p.drawLine(QPointF(11, 18), QPointF(18, 11));
        }
        break;
    case ToolIcon::Preview:
        page(p, QRectF(3, 2, 11, 15));
        textLines(p, 5, 11, 6, 3);
        p.setPen(inkPen(1.5));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
        p.setPen(inkPen(2.2));
        p.drawLine(QPointF(14.6, 14.6), QPointF(18, 18));
        break;
    case ToolIcon::Print:
        // Drawn back to front: the paper behind, then the printer body, then the printout in front
        // with two text lines, then a green light.
        page(p, QRectF(6, 2, 8, 6), false);
        p.setPen(inkPen());
        p.setBrush(kInk.lighter(300));
        p.drawRoundedRect(QRectF(2, 7, 16, 7), 1.5, 1.5);
        page(p, QRectF(6, 11, 8, 7), false);
        textLines(p, 7.5, 12.5, 14, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(15.5, 9.5), 0.9, 0.9);
        break;
    case ToolIcon::Cut:
        p.setPen(inkPen(1.4));
        p.drawLine(QPointF(6, 2.5), QPointF(12.5, 13));
        p.drawLine(QPointF(14, 2.5), QPointF(7.5, 13));
        p.setBrush(kRed.lighter(150));
        p.setPen(inkPen(1.4, kRed));
        p.drawEllipse(QPointF(6, 15), 2.6, 2.6);
        p.drawEllipse(QPointF(14, 15), 2.6, 2.6);
        break;
    case ToolIcon::Copy:
        page(p, QRectF(2.5, 2, 9.5, 12));
        // The second page is drawn after the first, so its paper fill hides the overlap.
        page(p, QRectF(8, 6, 9.5, 12));
        textLines(p, 10, 15, 10.5, 3);
        break;
    case ToolIcon::Paste:
        p.setPen(inkPen());
        p.setBrush(kOrange);
        p.drawRoundedRect(QRectF(3, 3.5, 11, 14), 1.5, 1.5);
        p.setBrush(kInk.lighter(250));
        p.drawRect(QRectF(6, 2, 5, 3));
        page(p, QRectF(9, 8, 8.5, 10));
        textLines(p, 10.5, 15.5, 12, 2);
        break;
    case ToolIcon::Undo:
        curvedArrow(p, false);
        break;
    case ToolIcon::Redo:
        curvedArrow(p, true);
        break;
    case ToolIcon::NormPaneOpen:
        normPane(p, true);
        break;
    case ToolIcon::NormPaneClosed:
        normPane(p, false);
        break;
    case ToolIcon::Properties:
        page(p, QRectF(3, 2, 13, 16));
        p.setPen(inkPen(1.0, kBlue));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(5.5, 6 + i * 3), QPointF(7, 6 + i * 3));
            p.drawLine(QPointF(8.5, 6 + i * 3), QPointF(13.5, 6 + i * 3));
        }
        break;
    case ToolIcon::Component: {
        p.setPen(inkPen());
        const QPointF top(10, 2.5), left(3, 6.5), right(17, 6.5), mid(10, 10.5);
        p.setBrush(kBlue.lighter(160));
        p.drawPolygon(QPolygonF{top, right, mid, left});
        p.setBrush(kBlue.lighter(120));
        p.drawPolygon(QPolygonF{left, mid, QPointF(10, 18), QPointF(3, 14)});
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF{mid, right, QPointF(17, 14), QPointF(10, 18)});
        break;
    }
    case ToolIcon::Refresh: {
        p.setPen(inkPen(1.8, kGreen));
        p.setBrush(Qt::NoBrush);
        const QRectF circle(3.5, 3.5, 13, 13);
        // drawArc takes sixteenths of a degree, so this is a 270-degree arc from 30 to 300
        // degrees, leaving a gap on the right where the arrowhead goes.
        p.drawArc(circle, 30 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{QPointF(12.5, 1.5), QPointF(17.8, 4.5), QPointF(12.8, 8)});
        break;
    }
    case ToolIcon::AddRow:
        sheetRows(p, -1, kGreen);
        plusSign(p, QPointF(14.5, 15.5), kGreen);
        break;
    case ToolIcon::InsertRow:
        sheetRows(p, 1, kBlue);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF{QPointF(15, 9), QPointF(19, 6.5), QPointF(19, 11.5)});
        break;
    case ToolIcon::DeleteRow:
        sheetRows(p, 1, kRed);
        p.setPen(inkPen(1.8, kRed));
        p.drawLine(QPointF(13.5, 12.5), QPointF(18, 17));
        p.drawLine(QPointF(18, 12.5), QPointF(13.5, 17));
        break;
    case ToolIcon::Bold:
        letter(p, QStringLiteral("B"), true, false, QRectF(0, 0, 20, 20));
        break;
    case ToolIcon::Italic:
        letter(p, QStringLiteral("I"), false, true, QRectF(0, 0, 20, 20));
        break;
    case ToolIcon::FontColor:
        // The letter's box is raised 2 units and shortened so the red bar fits below it.
        letter(p, QStringLiteral("A"), true, false, QRectF(0, -2, 20, 18));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(3, 15.5, 14, 3));
        break;
    case ToolIcon::BackgroundColor: {
        p.setPen(inkPen());
        p.setBrush(kPaper);
        p.drawPolygon(QPolygonF{QPointF(8, 2.5), QPointF(14.5, 9), QPointF(9, 14.5), QPointF(2.5, 8)});
        p.setBrush(kYellow);
        p.drawPolygon(QPolygonF{QPointF(2.5, 8), QPointF(14.5, 9), QPointF(9, 14.5)});
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16.5, 12.5), 1.3, 1.6);
        p.setBrush(kYellow.darker(115));
        p.drawRect(QRectF(2, 16, 16, 2.5));
        break;
    }
    case ToolIcon::Exit:
        p.setPen(inkPen());
        p.setBrush(kOrange.lighter(140));
        p.drawRect(QRectF(3, 2.5, 9, 15));
        p.setPen(inkPen(1.8, kRed));
        p.drawLine(QPointF(8, 10), QPointF(17.5, 10));
        p.drawLine(QPointF(14.5, 7), QPointF(17.5, 10));
        p.drawLine(QPointF(14.5, 13), QPointF(17.5, 10));
        break;
    case ToolIcon::Find:
    case ToolIcon::Replace:
        p.setPen(inkPen(1.6));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setPen(inkPen(2.4));
        p.drawLine(QPointF(11.7, 11.7), QPointF(17, 17));
        // Replace is the Find lens with an orange stroke across it.
        if (kind == ToolIcon::Replace) {
            p.setPen(inkPen(1.6, kOrange));
            p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        }
        break;
    case ToolIcon::Help:
    case ToolIcon::About:
        p.setPen(inkPen());
        p.setBrush(kind == ToolIcon::Help ? kBlue : kGreen);
        p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
        {
            // Like the shapes, the 11-pixel bold font is in canvas units; the glyph is centred in
            // a 15-unit box around the circle's centre (10, 10).
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
        }
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 15, 15), Qt::AlignCenter,
                   kind == ToolIcon::Help ? QStringLiteral("?") : QStringLiteral("i"));
        break;
    }
}

} // namespace

QIcon toolIcon(ToolIcon kind)
{
    QIcon icon;
    // None gives an empty QIcon rather than one holding blank pixmaps.
    if (kind == ToolIcon::None)
        return icon;
    // Each size is painted on its own instead of scaling one pixmap, so small sizes are drawn at
    // their own resolution; QIcon picks the closest size when shown.
    for (int size : {16, 20, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Maps the 20-unit canvas onto the pixmap: the factor is 0.8 at 16 pixels and 2.4 at 48.
        p.scale(size / kCanvas, size / kCanvas);
        drawIcon(p, kind);
        // The painter is ended before the pixmap is added, so the pixmap is no longer being
        // painted on when the icon takes it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tarvo
