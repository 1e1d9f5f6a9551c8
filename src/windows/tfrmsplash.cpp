/*
 * Shows a painted splash window and runs a single-shot timer that start-up code can poll or wait
 * on. The constructor sizes the window, centres it on the primary screen and starts the timer
 * immediately, so the interval counts from construction, not from show(). waitForTimer runs the
 * event loop until the timer is no longer active. paintEvent redraws everything on each call from
 * fixed coordinates inside kWidth by kHeight.
 */
#include "windows/tfrmsplash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace tarvo {

TFrmSplash::TFrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , mTimer1(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmSplash"));
    setAccessibleName(QStringLiteral("Tarvo工程量计算稿 V2.25"));
    setFixedSize(kWidth, kHeight);
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(0, 0, kWidth, kHeight);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    mTimer1->setObjectName(QStringLiteral("Timer1"));
    // Precise: a coarse timer may fire up to 5 % early, and the picture is
    // promised for at least the full interval.
    mTimer1->setTimerType(Qt::PreciseTimer);
    mTimer1->setSingleShot(true);
    mTimer1->setInterval(kTimerMs);
    mTimer1->start();
}

bool TFrmSplash::timerEnabled() const
{
    return mTimer1->isActive();
}

void TFrmSplash::waitForTimer()
{
    // WaitForMoreEvents blocks until some event arrives, the timer's own included, so the loop
    // does not spin the CPU. It returns at once if the timer has already fired.
    while (mTimer1->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TFrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    // The gradient runs diagonally from the top-left corner to the bottom-right corner.
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0.0, QColor(0x1d, 0x4e, 0x89));
    sky.setColorAt(1.0, QColor(0x0f, 0x2a, 0x4a));
    p.fillRect(r, sky);

    // A faint take-off sheet behind the title: ruled rows and a column of
    // figures, what the program is for.
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    // Ruled rows every 20 px run from x = 250 to the right edge; three vertical rules cross them.
    for (int y = 20; y < kHeight; y += 20)
        p.drawLine(QPointF(250, y), QPointF(kWidth, y));
    for (int x : {250, 300, 390})
        p.drawLine(QPointF(x, 0), QPointF(x, kHeight));

    // A building outline with a measuring line, in the corner.
    p.save();
    // save() and restore() confine this 12 px shift and the yellow pen to the building drawing.
    p.translate(12, 0);
    p.setPen(QPen(QColor(0xf4, 0xd0, 0x3f), 2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath house;
    house.moveTo(340, 200);
    house.lineTo(340, 120);
    house.lineTo(395, 80);
    house.lineTo(450, 120);
    house.lineTo(450, 200);
    p.drawPath(house);
    p.drawRect(QRectF(360, 140, 25, 25));
    p.drawRect(QRectF(405, 150, 25, 50));
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.2, Qt::DashLine));
    // The dashed dimension line sits 18 px below the walls' base at y = 200 and spans the house
    // width from 340 to 450, with end ticks drawn next.
    p.drawLine(QPointF(340, 218), QPointF(450, 218));
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.2));
    p.drawLine(QPointF(340, 212), QPointF(340, 224));
    p.drawLine(QPointF(450, 212), QPointF(450, 224));
    p.restore();

    QFont title = font();
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(30, 70, 320, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tarvo工程量计算稿"));

    QFont version = font();
    version.setPixelSize(18);
    p.setFont(version);
    p.setPen(QColor(0xf4, 0xd0, 0x3f));
    p.drawText(QRectF(32, 122, 200, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("V2.25"));

    QFont small = font();
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRectF(32, 210, 290, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("正在启动，请稍候…"));

    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // Insetting by half a pixel puts the 1 px border on pixel centres, fully inside the widget.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tarvo
