#pragma once

#include "platform/cellstyle.h"

#include <QColor>
#include <QString>

#include <span>

namespace tarvo {

class DataGrid;
class StatusSink;

// The result tables of the summaries share one shape: a fixed title row, a
// fixed row-number column (column 0, drawn by the view), grey rules, rows
// fitted to their text and a wrapping item-name column.
namespace sumgrid {

struct Column {
    const char16_t *title;
    int width;
    HAlign align;
};

// Fixed colours of summary rows, independent of the user's colour settings.
inline const QColor kChapterColor{0x00, 0xFF, 0xFF};     // aqua: "*" rows
inline const QColor kSummaryLineColor{0x00, 0xFF, 0x00}; // lime: "!" rows

// Empties `grid` and sets it up with the given columns (column 0 first)
// and the title row only. `wrapCol` wraps its text.
void setUp(DataGrid &grid, std::span<const Column> columns, int wrapCol);

// Writes each data row's number into column 0, as the view shows it, so
// exports carry it too.
void numberRows(DataGrid &grid);

// Tints every cell of `row` right of column 0.
void tintRow(DataGrid &grid, int row, const QColor &color);

// Progress of a build: shown with a range, moved every 512 steps (moving
// the bar per row would cost more than the summary), hidden when the object
// goes. Builds take no user input halfway: a click could regroup the very
// table being built.
class Progress
{
public:
    Progress(StatusSink *status, int maximum);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    void step(int value)
    {
        if (mStatus && (value & 0x1FF) == 0)
            report(value);
    }
    // Starts a second phase on the same bar.
    void restart(int maximum);

private:
    void report(int value);
    StatusSink *mStatus;
};

} // namespace sumgrid
} // namespace tarvo
