#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

namespace tarvo {

class DataGrid;

// The reading half of the grid file format (gridfile.h is the public face).
namespace gridfileparser {

inline constexpr std::array<const char *, 4> kHAlignNames = {"default", "left", "center", "right"};
inline constexpr std::array<const char *, 4> kVAlignNames = {"default", "top", "center", "bottom"};

// Fills `fresh`, a newly constructed grid, from file bytes. On failure returns
// false with the reason, including the byte offset where it was found, in
// *reason; `fresh` is then in no particular state and is to be dropped.
bool parse(QByteArrayView bytes, DataGrid &fresh, QString *reason);

} // namespace gridfileparser
} // namespace tarvo
