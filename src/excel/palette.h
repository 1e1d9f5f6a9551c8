#pragma once

#include <QColor>
#include <QVector>

namespace tarvo::excel {

// The 56 colours of a BIFF8 workbook, indexes 8 to 63. Cells name colours
// by index; a workbook may replace the default colours (PALETTE record).
class Palette
{
public:
    static constexpr int kFirst = 8;
    static constexpr int kCount = 56;

    Palette(); // the default colours

    // The colour of an index; invalid for indexes outside 8..63 (64 and up
    // are the system's window colours, meaning "automatic").
    QColor color(int index) const;
    void setColor(int index, const QColor &color);
    // The index that shows `color`: an exact match, else a slot from 16 up
    // (the eight basic colours stay) taken over for it, else the nearest.
    int indexFor(const QColor &color);

private:
    QVector<QRgb> mColors;
    QVector<bool> mTaken;
    int mNextFree = 16;
};

} // namespace tarvo::excel
