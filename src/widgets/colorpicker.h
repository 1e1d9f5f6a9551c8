#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

namespace tarvo {

// A small colour choice: a swatch button that opens the colour dialog and a
// "无" button for no colour (an invalid QColor, meaning "the default").
// colorChosen() is emitted only for the user's choices, never for setColor().
class ColorPicker : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPicker(QWidget *parent = nullptr);

    QColor color() const { return mColor; }
    void setColor(const QColor &color);
    // What a choice in the colour dialog or the "无" button does: sets the
    // colour and emits colorChosen().
    void chooseColor(const QColor &color);

    QToolButton *colorButton() const { return mColorButton; }
    QToolButton *noneButton() const { return mNoneButton; }

signals:
    void colorChosen(const QColor &color);

private:
    void openDialog();
    void updateSwatch();

    QColor mColor;
    QToolButton *mColorButton;
    QToolButton *mNoneButton;
};

} // namespace tarvo
