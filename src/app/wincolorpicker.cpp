/*
 * A tool button that shows a colour swatch with the colour's text and opens a menu offering fixed
 * colours, a dialog for any other colour and "no colour". Every choice goes through setColor,
 * which stores the optional WinColor, redraws the icon and text and emits colorChanged. colorText
 * gives the text written to the configuration file, which is empty when no colour is set.
 */
#include "app/wincolorpicker.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace tarvo {

namespace {

// Draws a 16 by 12 icon: a grey frame filled with the colour, or, for no colour, an empty frame
// crossed by a line from bottom left to top right.
QIcon swatch(const std::optional<WinColor> &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    if (color)
        painter.setBrush(color->toColor());
    painter.drawRect(0, 0, 15, 11);
    if (!color)
        painter.drawLine(0, 11, 15, 0);
    return QIcon(pixmap);
}

} // namespace

WinColorPicker::WinColorPicker(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *menu = new QMenu(this);
    // The Windows standard palette: what the colour texts of the file name.
    static constexpr struct { const char *name; quint32 value; } kPalette[] = {
        {"黑色", 0x000000}, {"栗色", 0x000080}, {"绿色", 0x008000}, {"橄榄色", 0x008080},
        {"藏青", 0x800000}, {"紫色", 0x800080}, {"蓝绿", 0x808000}, {"灰色", 0x808080},
        {"银色", 0xC0C0C0}, {"红色", 0x0000FF}, {"酸橙", 0x00FF00}, {"黄色", 0x00FFFF},
        {"蓝色", 0xFF0000}, {"紫红", 0xFF00FF}, {"浅绿", 0xFFFF00}, {"白色", 0xFFFFFF},
        {"浅橙", 0x66CCFF}, {"提示背景", 0xFF000018},
    };
    for (const auto &entry : kPalette) {
        const WinColor color(entry.value);
        QAction *action = menu->addAction(swatch(color), QString::fromUtf8(entry.name));
        // Each action captures its own WinColor by value, so triggering it needs no lookup.
        connect(action, &QAction::triggered, this, [this, color] { setColor(color); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("其他颜色...")), &QAction::triggered, this,
            &WinColorPicker::chooseOther);
    connect(menu->addAction(QStringLiteral("无颜色")), &QAction::triggered, this,
            [this] { setColor(std::nullopt); });
    setMenu(menu);
    // Starts on no colour, so a new picker shows the crossed swatch and an empty text until it is
    // given a colour.
    setColor(std::nullopt);
}

void WinColorPicker::setColor(std::optional<WinColor> color)
{
    mColor = color;
    setIcon(swatch(color));
    setText(colorText());
    // Emitted on every call, even when the colour is unchanged.
    emit colorChanged();
}

QString WinColorPicker::colorText() const
{
    return mColor ? mColor->text() : QString();
}

void WinColorPicker::chooseOther()
{
    // The dialog opens on the current colour, or on white when there is none; cancelling it
    // returns an invalid colour, which changes nothing.
    const QColor chosen = QColorDialog::getColor(mColor ? mColor->toColor() : QColor(Qt::white), this);
    if (chosen.isValid())
        setColor(WinColor::fromColor(chosen));
}

} // namespace tarvo
