// The insight panel under the grid (what fed a row, formula checks) and the
// worksheet comparison, driven through the window.
#include "guitestenv.h"

#include "app/documentfiles.h"
#include "app/filechooser.h"
#include "platform/datagrid.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "windows/insightpanel.h"
#include "windows/tfrmchild.h"
#include "windows/summarytable.h"
#include "windows/tfrmcompare.h"
#include "worksheet/columns.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QTreeWidget>

#include "qtprinters.h"

namespace tarvo::test {
namespace {

// Fixture that opens the main window, starts one new worksheet and fills it, so each test begins
// with a live grid whose row 3 total draws on rows 1 and 2.
class InsightGuiTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        TFrmMain &w = makeWindow();
        w.show();
        w.activateWindow();
        // The window must be active before any test clicks or types, or the synthetic mouse and
        // key events may not reach the grid. A failure here stops SetUp and the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        mChild = w.MenNewClick();
        ASSERT_NE(mChild, nullptr);
        mGrid = mChild->eGrid();
        // The sheet a user would have typed: two wall lengths and their sum.
        DataGrid &g = mChild->sheet().grid();
        g.setText(col::kVariable, 1, "L1");
        g.setText(col::kFormula, 1, "3.6");
        g.setText(col::kVariable, 2, "L2");
        g.setText(col::kFormula, 2, "2.4");
        g.setText(col::kName, 3, "墙");
        g.setText(col::kFormula, 3, "SUM(L)*2");
        // Texts are written straight into the grid rather than typed, so pending events are
        // flushed before tests ask the view for cell rectangles.
        QCoreApplication::processEvents();
    }

    // Finds the cell's on-screen rectangle through the model index for that column and row and
    // clicks its centre, so the click goes through the view's own mouse handling.
    void clickCell(int col, int row)
    {
        const QPoint at = mGrid->visualRect(mGrid->gridModel()->indexOf(col, row)).center();
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, at);
    }

    TFrmChild *mChild = nullptr;
    GridView *mGrid = nullptr;
};

// The summary expects 合计 6 because the two listed rows hold 3.6 and 2.4.
TEST_F(InsightGuiTest, ClickingATotalListsAndOutlinesTheRowsThatFedItAndADoubleClickGoesThere)
{
    InsightPanel *panel = mChild->insightPanel();
    ASSERT_TRUE(panel->isVisible());
    clickCell(col::kFormula, 3);
    QTreeWidget *list = panel->traceList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(list->topLevelItem(1)->text(3), "L2");
    EXPECT_EQ(mGrid->outlinedRows(), (QVector<int>{1, 2}));
    EXPECT_TRUE(panel->findChild<QLabel *>("TraceSummary")->text().contains(QStringLiteral("合计 6")));

    // One click and then a double-click, as a real mouse delivers them. The double-click on the
    // second entry must move the current row to 2, and since row 2 holds only a number, nothing
    // stays outlined.
    const QRect item = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(mGrid->currentCell().y(), 2);
    EXPECT_TRUE(mGrid->outlinedRows().isEmpty()) << "a plain number is fed by nothing";
}

TEST_F(InsightGuiTest, FormulaCheckListsFindingsAndFollowsTyping)
{
    // The text carries letters after the product, and the check must report it as the single
    // finding, on row 4.
    mChild->sheet().grid().setText(col::kFormula, 4, "3.6*2内墙");
    mWindow->command("MenFormulaCheck")->trigger();
    InsightPanel *panel = mChild->insightPanel();
    ASSERT_EQ(panel->findings().size(), 1);
    EXPECT_EQ(panel->findings().first().row, 4);

    // Typing the row anew clears its finding a moment after typing stops.
    clickCell(col::kFormula, 4);
    typeIntoFocus("3.6*2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(mChild->sheet().grid().text(col::kFormula, 4), "3.6*2");
    // The finding clears after a delay rather than on the Return itself, so the test polls with
    // qWaitFor, which gives up after its default timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->findings().isEmpty(); }));
    EXPECT_EQ(panel->checkList()->topLevelItem(0)->text(1), QStringLiteral("没有发现问题。"));
}

TEST_F(InsightGuiTest, CompareOffersTheBackupFirstAndShowsWhatChanged)
{
    const QString path = QDir(mDir.path()).filePath("墙.Fac");
    QString error;
    ASSERT_TRUE(sheetfile::save(mChild->sheet(), path, &error)) << error.toStdString();
    const QString backup = mWindow->documents()->backupPath(path);
    // QFile::copy fails when the target folder is missing, so the backup folder is created first.
    QDir().mkpath(QFileInfo(backup).absolutePath());
    ASSERT_TRUE(QFile::copy(path, backup));
    mChild->setWindowTitle(path);
    mChild->sheet().grid().setText(col::kFormula, 2, "2.5");

    // The queued Yes answers the first question, whose text must mention the backup (备份).
    mPrompter.enqueue(PromptAnswer::Yes);
    mWindow->command("MenCompare")->trigger();
    ASSERT_FALSE(mPrompter.texts().isEmpty());
    EXPECT_TRUE(mPrompter.texts().last().contains(QStringLiteral("备份")));
    auto *window = mWindow->findChild<TFrmCompare *>("TFrmCompare");
    ASSERT_NE(window, nullptr);
    const DataGrid &table = *window->table();
    // Row 1 of the result table marks the changed row as 修改 and shows its new 2.5 in column 8.
    EXPECT_EQ(table.text(1, 1), QStringLiteral("修改"));
    EXPECT_EQ(table.text(8, 1), "2.5");

    // Exported like a summary, to the workbook the user names.
    const QString book = QDir(mDir.path()).filePath("比较.xls");
    // The scope installs the scripted chooser for the rest of the test, so the export's save
    // dialog takes the queued path instead of waiting for a user.
    ScriptedFileChooser chooser;
    chooser.enqueue(book);
    FileChooserScope chooserScope(chooser);
    window->findChild<QAction *>("TbtnExport")->trigger();
    EXPECT_TRUE(QFileInfo(book).size() > 0);

    // Printed like a summary: the comparison's own title, on landscape pages.
    const GridReport &report = window->summaryTable()->report();
    ASSERT_FALSE(report.titles.isEmpty());
    EXPECT_EQ(report.titles.first().caption, QStringLiteral("工程量比较表"));
    EXPECT_EQ(report.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(report.grid, window->table());
    // A PDF printer needs no printer device, and the output is checked only by its %PDF header.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(mDir.path()).filePath("比较.pdf"));
    EXPECT_TRUE(window->summaryTable()->printTo(printer));
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    window->close();
}

} // namespace
} // namespace tarvo::test
