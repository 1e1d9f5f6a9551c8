/*
 * Tests the whole-sheet and optimized recalculation passes on a worksheet edited as a user would
 * edit it. RecalcAll goes once over every row, so a chain of variables settles one more link per
 * pass. It also reports progress to the status sink and leaves the panel text as it found it.
 * RecalcOptimized rebuilds subtotal rows and evaluates rows with no quantity, leaving rows that
 * already have one untouched.
 */
#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "platform/statussink.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Records status traffic as text: each progress show and hide and every panel-1 text. Only the
// last progress value is kept, so the event list stays short.
class RecordingStatus : public NullStatusSink
{
public:
    void showProgress(int maximum) override { events.append(QStringLiteral("show %1").arg(maximum)); }
    void setProgress(int value) override { last = value; }
    void hideProgress() override { events.append(QStringLiteral("hide")); }
    void setPanelText(int panel, const QString &text) override
    {
        if (panel == 1)
            events.append(text);
        // Also forwards the call to the base class, keeping its handling of panel text.
        NullStatusSink::setPanelText(panel, text);
    }
    QStringList events;
    int last = 0;
};

struct Fixture {
    // The sink is attached after setup, so nothing applyNewContent or onShown reports is recorded.
    Fixture()
    {
        sheet.applyNewContent();
        sheet.onShown();
        sheet.setStatusSink(&status);
    }
    void set(int col, int row, const QString &text) { sheet.grid().setText(col, row, text); }
    QString amount(int row) const { return sheet.grid().text(col::kAmount, row); }
    QStringList amounts(int from, int to) const
    {
        QStringList list;
        for (int r = from; r <= to; ++r)
            list.append(amount(r));
        return list;
    }

    Settings settings;
    // Declared after settings because the worksheet is built from it, and members are initialised
    // in declaration order.
    Worksheet sheet{settings};
    RecordingStatus status;
};

} // namespace

TEST(RecalcAll, EachPassSettlesOneMoreLinkOfAVariableChain)
{
    Fixture f;
    f.set(col::kVariable, 1, "A");
    f.set(col::kFormula, 1, "2");
    f.set(col::kVariable, 2, "B");
    f.set(col::kFormula, 2, "A*2");
    f.set(col::kFormula, 3, "B*2");
    // Each edit evaluates its own row, so the chain is right at first. Changing row 1 then updates
    // only row 1, which leaves rows 2 and 3 on the old A.
    EXPECT_EQ(f.amounts(1, 3), QStringList({"2", "4", "8"}));
    f.set(col::kFormula, 1, "3");
    EXPECT_EQ(f.amounts(1, 3), QStringList({"3", "4", "8"}));

    // A known panel-1 text lets the last event show that the pass restores it after hiding
    // progress.
    f.status.setPanelText(1, "行:3  列:5");
    f.status.events.clear();
    const int rows = f.sheet.grid().rowCount();
    // An edit made with the cursor on the last-but-one row would append a row; putting the cursor
    // there shows that a pass does not.
    f.sheet.setCurrentCell(5, rows - 2);
    RecalcAll(f.sheet);
    EXPECT_EQ(f.amounts(1, 3), QStringList({"3", "6", "8"}));
    EXPECT_EQ(f.sheet.grid().rowCount(), rows) << "a pass never appends rows";
    // The progress maximum is rows - 1, one step per row below the header, and the last value
    // reached equals it.
    EXPECT_EQ(f.status.events,
              QStringList({"正在进行全部重算", QString("show %1").arg(rows - 1), "hide", "行:3  列:5"}));
    EXPECT_EQ(f.status.last, rows - 1);
    EXPECT_FALSE(f.sheet.recalculating());
    EXPECT_FALSE(f.sheet.grid().updatesSuspended());

    // The second pass carries B = 6 into row 3: 6 * 2 = 12.
    RecalcAll(f.sheet);
    EXPECT_EQ(f.amounts(1, 3), QStringList({"3", "6", "12"}));
}

TEST(RecalcOptimized, EvaluatesRowFunctionsAndRowsWithoutQuantity)
{
    Fixture f;
    f.set(col::kPlace, 3, "A");
    f.set(col::kFormula, 3, "2");
    f.set(col::kFormula, 2, "SUB");
    EXPECT_EQ(f.sheet.grid().text(col::kFormula, 2), "SUB\nA=2");
    // Edits made between beginUpdate and endUpdate trigger no evaluation, so rows 3 to 5 hold text
    // the engine has not seen, and row 5 keeps a stale quantity.
    f.sheet.grid().beginUpdate(); // change rows behind the engine's back
    f.set(col::kFormula, 3, "5");
    f.set(col::kFormula, 4, "7");
    f.set(col::kAmount, 3, "5");
    f.set(col::kAmount, 5, "stale");
    f.set(col::kFormula, 5, "9");
    f.sheet.grid().endUpdate();

    RecalcOptimized(f.sheet);
    EXPECT_EQ(f.sheet.grid().text(col::kFormula, 2), "SUB\nA=5") << "the subtotal row is rebuilt";
    EXPECT_EQ(f.amount(4), "7") << "a formula without quantity is evaluated";
    EXPECT_EQ(f.amount(5), "stale") << "a plain row with a quantity is left alone";
    EXPECT_EQ(f.status.events.first(), "正在进行优化重算");

    RecalcAll(f.sheet);
    EXPECT_EQ(f.amount(5), "9");
}
