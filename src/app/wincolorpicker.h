#pragma once

#include "settings/wincolor.h"

#include <QToolButton>

#include <optional>

namespace tarvo {

// A drop-down colour editor: a swatch with the colour text, a menu with a
// palette, "其他颜色..." (the colour dialog) and "无颜色". No colour shows and
// writes an empty text.
class WinColorPicker : public QToolButton
{
    Q_OBJECT
public:
    explicit WinColorPicker(QWidget *parent = nullptr);

    std::optional<WinColor> color() const { return mColor; }
    void setColor(std::optional<WinColor> color);
    // "$" and eight hexadecimal digits, or empty for no colour.
    QString colorText() const;

signals:
    void colorChanged();

private:
    void chooseOther();

    std::optional<WinColor> mColor;
};

} // namespace tarvo
