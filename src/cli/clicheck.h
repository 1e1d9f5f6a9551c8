#pragma once

#include <QStringList>

class QIODevice;

namespace tarvo {

// tarvo-cli lint IN: the formula checks, one finding a line ("行N: …").
// Returns 0 when the sheet is clean, 1 with findings, 2 when IN cannot be read.
int runLint(const QStringList &args, QIODevice &out, QIODevice &err);

// tarvo-cli diff A B: one changed row a line with both versions and the
// deltas, then the items whose totals changed. Returns 0 when the sheets are
// the same, 1 when they differ, 2 when either cannot be read.
int runDiff(const QStringList &args, QIODevice &out, QIODevice &err);

} // namespace tarvo
