#pragma once

#include "widgets/gridviewhooks.h"

namespace tarvo {

// Result tables (summaries, lists) are not typed over.
class ReadOnlyGridHooks : public GridViewHooks
{
public:
    bool cellCanEdit(int, int) override { return false; }
    void commitCellText(int, int, const QString &) override {}
};

} // namespace tarvo
