/*
 * Implements a colour picker widget. The swatch button opens QColorDialog and the 无 button picks
 * an invalid colour. Both paths go through chooseColor, which stores the colour with setColor and
 * then emits colorChosen. setColor alone only redraws the swatch, so colours set from code raise
 * no signal.
 */
#include "widgets/colorpicker.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace tarvo {

namespace {
// Used both as the pixmap size and as the button's icon size, so the swatch is shown unscaled.
constexpr QSize kSwatchSize(36, 14);
}

ColorPicker::ColorPicker(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    mColorButton = new QToolButton(this);
    mColorButton->setObjectName(QStringLiteral("ColorButton"));
    mColorButton->setIconSize(kSwatchSize);
    mColorButton->setToolTip(QStringLiteral("其他颜色..."));
    mNoneButton = new QToolButton(this);
    mNoneButton->setObjectName(QStringLiteral("NoneButton"));
    mNoneButton->setText(QStringLiteral("无"));
    mNoneButton->setToolTip(QStringLiteral("无颜色"));
    layout->addWidget(mColorButton);
    layout->addWidget(mNoneButton);
    layout->addStretch(1);
    connect(mColorButton, &QToolButton::clicked, this, &ColorPicker::openDialog);
    connect(mNoneButton, &QToolButton::clicked, this, [this] { chooseColor(QColor()); });
    // Draws the first swatch, for the default invalid colour, so the button shows the struck-out
    // empty swatch until setColor is called.
    updateSwatch();
}

void ColorPicker::setColor(const QColor &color)
{
    mColor = color;
    updateSwatch();
}

void ColorPicker::chooseColor(const QColor &color)
{
    setColor(color);
    emit colorChosen(mColor);
}

void ColorPicker::openDialog()
{
    // With no colour the dialog starts at white. A cancelled dialog returns an invalid colour,
    // which the next check drops, so cancelling never clears the current colour.
    const QColor chosen = QColorDialog::getColor(mColor.isValid() ? mColor : QColor(Qt::white),
                                                 this, QStringLiteral("颜色"));
    if (chosen.isValid())
        chooseColor(chosen);
}

void ColorPicker::updateSwatch()
{
    QPixmap swatch(kSwatchSize);
    // A transparent fill for no colour lets the button's background show inside the frame.
    swatch.fill(mColor.isValid() ? mColor : QColor(Qt::transparent));
    QPainter painter(&swatch);
    painter.setPen(QColor(Qt::darkGray));
    // Shrinking the rectangle by one pixel keeps the frame's right and bottom edges inside the
    // pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    if (!mColor.isValid()) // no colour: a struck-out empty swatch
        painter.drawLine(swatch.rect().bottomLeft(), swatch.rect().topRight());
    painter.end();
    mColorButton->setIcon(QIcon(swatch));
    // Screen readers get the colour as #rrggbb, or 无 when there is none.
    mColorButton->setAccessibleName(mColor.isValid() ? mColor.name() : QStringLiteral("无"));
}

} // namespace tarvo
