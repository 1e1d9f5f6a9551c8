#include "worksheet/recalc.h"

#include "worksheet/rowengine.h"
#include "worksheet/rowtext.h"
#include "platform/statussink.h"
#include "platform/workingset.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

namespace tarvo {

namespace {

// Sets up a pass and, whatever happens inside it, takes it down again.
class PassFrame
{
public:
    PassFrame(Worksheet &sheet, const QString &text) : mSheet(sheet), mStatus(sheet.status())
    {
        mSavedText = mStatus.panelText(1);
        mStatus.setPanelText(1, text);
        mStatus.processEvents();
        mStatus.showProgress(sheet.grid().rowCount() - 1);
        sheet.setRecalculating(true);
        CollectVariables(sheet);
        sheet.grid().beginUpdate();
    }

    ~PassFrame()
    {
        DataGrid &grid = mSheet.grid();
        grid.fitRowHeights(1, grid.rowCount() - 1);
        grid.endUpdate();
        mStatus.hideProgress();
        mSheet.setRecalculating(false);
        mSheet.summaryCache().clear();
        mStatus.setPanelText(1, mSavedText);
        trimWorkingSet();
        mStatus.processEvents();
    }

    PassFrame(const PassFrame &) = delete;
    PassFrame &operator=(const PassFrame &) = delete;

private:
    Worksheet &mSheet;
    StatusSink &mStatus;
    QString mSavedText;
};

// A formula that reads other rows, by the names of the row functions as the
// cell holds them.
bool readsOtherRows(const QString &formula)
{
    using rowtext::hasName;
    return hasName(formula, u"SUM") || hasName(formula, u"SUB") || hasName(formula, u"SUJ")
        || hasName(formula, u"SUN");
}

} // namespace

void RecalcAll(Worksheet &sheet)
{
    PassFrame frame(sheet, QStringLiteral("正在进行全部重算"));
    StatusSink &status = sheet.status();
    // EvaluateRow never adds rows during a pass, but the count is read each
    // round all the same.
    for (int row = 1; row < sheet.grid().rowCount(); ++row) {
        EvaluateRow(sheet, row);
        status.setProgress(row);
    }
}

void RecalcOptimized(Worksheet &sheet)
{
    PassFrame frame(sheet, QStringLiteral("正在进行优化重算"));
    StatusSink &status = sheet.status();
    const DataGrid &grid = sheet.grid();
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (readsOtherRows(grid.text(col::kFormula, row)))
            EvaluateRow(sheet, row);
        if (grid.text(col::kAmount, row).isEmpty() && !grid.text(col::kFormula, row).isEmpty())
            EvaluateRow(sheet, row);
        status.setProgress(row);
    }
}

} // namespace tarvo
