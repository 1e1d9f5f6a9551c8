#pragma once

#include "windows/summarycontext.h"

#include <QDialog>

namespace tarvo {

class DataGrid;
class SummaryTable;
struct SheetDiff;

// "比较工程量": the rows added, removed, changed and moved between two
// versions of a worksheet, and the items whose totals changed, as a
// read-only table with the summaries' tool bar (preview, print, export).
// Non-modal; several comparisons may stay open side by side.
class TFrmCompare : public QDialog
{
    Q_OBJECT
public:
    TFrmCompare(const SheetDiff &diff, const QString &before, const QString &after,
                const SummaryContext &context, QWidget *parent = nullptr);

    // Opens a comparison window (deleted when closed) and returns it.
    static TFrmCompare *showFor(const SheetDiff &diff, const QString &before, const QString &after,
                                const SummaryContext &context, QWidget *parent);

    DataGrid *table() const;
    SummaryTable *summaryTable() const { return mTable; }

private:
    SummaryTable *mTable;
};

} // namespace tarvo
