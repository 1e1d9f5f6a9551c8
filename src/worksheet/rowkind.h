#pragma once

namespace tarvo {

class DataGrid;

// What a data row is, read from its texts. Decides the row's colour at paint
// time: chapter rows, summary lines of the print copy and the three kinds of
// subtotal rows.
enum class RowKind {
    Plain,
    Chapter,      // column 1 is exactly "*"
    SummaryLine,  // column 1 is exactly "!"
    SubByPlace,   // column 11 is "SUB"
    SubCoordinated, // column 11 is "SUJ"
    SubByName,    // column 11 is "SUN"
};

// The rules are applied in the order above; a later match wins, so a chapter
// row marked "SUN" counts as a subtotal by name.
RowKind rowKind(const DataGrid &grid, int row);

} // namespace tarvo
