// The summary and project windows opened from the menus on a worksheet.

#include "guitestenv.h"

#include "app/filechooser.h"
#include "excel/xlsreader.h"
#include "platform/datagrid.h"
#include "reports/sumgrid.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "windows/childeditor.h"
#include "windows/summarytable.h"
#include "windows/tfrmaddexp.h"
#include "windows/tfrmchapter.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmpro.h"
#include "windows/tfrmtotal.h"
#include "windows/tfrmtotalsort.h"
#include "windows/tfrmvarsum.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "qtprinters.h"

namespace tarvo::test {
namespace {

// Drives the summary, variable, chapter, formula-affix and project-property windows from a main
// window holding a new worksheet. The fixture fills worksheet rows with row() and opens windows
// through menu commands or context actions. Single-instance windows are fetched back with
// single(); modal ones are handled by a zero-delay timer that fires inside their event loop. The
// helpers find child widgets by object name and click the real toolbar button widgets, and
// rowTexts() reads a result grid from column 1 onward. Tests check computed sums, grouping, export
// and print paths, navigation and edits written back to the worksheet. control() records a failure
// when the name is missing but still returns, giving the caller a null pointer.
template <typename T>
T *control(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void clickTool(SummaryTable &table, const char *name)
{
    // Clicks the toolbar widget that shows the action, as a user would, rather than calling
    // trigger() directly.
    auto *action = table.toolBar()->findChild<QAction *>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    QTest::mouseClick(table.toolBar()->widgetForAction(action), Qt::LeftButton);
}

QStringList rowTexts(const DataGrid &grid, int row)
{
    QStringList texts;
    // Column 0 is left out; each result grid is compared from column 1 to its last column.
    for (int col = 1; col < grid.colCount(); ++col)
        texts.append(grid.text(col, row));
    return texts;
}

class SummaryWindowsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        TFrmMain &w = makeWindow();
        w.show();
        // An active main window is needed for keyboard shortcuts such as Ctrl+Q and for the
        // context menus used below.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        mChild = w.MenNewClick();
        ASSERT_NE(mChild, nullptr);
    }
    void TearDown() override
    {
        // Clears each worksheet's modified flag before the base fixture tears down the main
        // window.
        for (TFrmChild *child : mWindow->childWindows())
            child->sheet().setModified(false);
        MainWindowFixture::TearDown();
    }

    DataGrid &grid() { return mChild->sheet().grid(); }
    void trigger(const char *name) { mWindow->command(QString::fromLatin1(name))->trigger(); }

    // Writes a row as typed: the formula evaluates.
    void row(int r, const QString &code, const QString &name, const QString &place,
             const QString &variable, const QString &formula, const QString &unit = QString())
    {
        grid().setText(col::kCode, r, code);
        grid().setText(col::kName, r, name);
        grid().setText(col::kPlace, r, place);
        grid().setText(col::kVariable, r, variable);
        grid().setText(col::kUnit, r, unit);
        grid().setText(col::kFormula, r, formula);
    }

    template <typename W>
    W *single(TFrmMain::SingleWindow kind)
    {
        // Returns null once the window of that kind has been closed, which the tests use to check
        // that Exit or Close removed it.
        return qobject_cast<W *>(mWindow->singleWindow(kind).data());
    }

    // Runs a command that opens a modal window of type W; `handle` works on
    // it and must close it.
    template <typename W, typename Handle>
    void runModal(const char *command, Handle handle)
    {
        bool seen = false;
        // The timer fires only once trigger() is running the modal loop. If the wrong window or
        // none is active, any modal is closed so trigger() can return and the test does not hang.
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no modal window after " << command;
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            seen = true;
            handle(*window);
            // The handler must close the window itself; one that stays open is reported and then
            // closed.
            if (window->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                window->close();
            }
        });
        trigger(command);
        EXPECT_TRUE(seen) << command;
    }

    TFrmChild *mChild = nullptr;
};

TEST_F(SummaryWindowsTest, ClassifiedSummaryGroupsRegroupsAndIsOneWindow)
{
    // Rows 2 and 4 share code 1-1 with amounts 2 and 3; row 3 is code 2-1 with amount 5, and row 1
    // is a chapter row.
    row(1, "*", "第一章", "", "", "");
    row(2, "1-1", "墙体", "一层", "", "2", "m2");
    row(3, "2-1", "楼板", "一层", "", "5", "m3");
    row(4, "1-1", "墙体", "二层", "", "3", "m2");

    trigger("MenSumTotal");
    auto *window = single<TFrmTotalSort>(TFrmMain::SingleWindow::TotalSort);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "分类汇总");
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    DataGrid &table = window->table()->grid();
    EXPECT_EQ(window->table()->view()->objectName(), "SumGrid");
    // The four rows are the header, the chapter, 2-1 and 1-1. The 1-1 row sums 2 + 3 = 5.
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(rowTexts(table, 2), (QStringList{"2-1", "楼板", "", "m3", "5", ""}));
    EXPECT_EQ(rowTexts(table, 3), (QStringList{"1-1", "墙体", "", "m2", "5", ""}));
    EXPECT_EQ(table.cellStyle(2, 1).background, sumgrid::kChapterColor);

    // Grouping by place: the 一层 rows 2 and 3 sum to 2 + 5 = 7 in one row, and 二层 gives the other,
    // leaving 3 rows.
    QTest::mouseClick(control<QRadioButton>(*window, "RBtnPlace"), Qt::LeftButton);
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(rowTexts(table, 1), (QStringList{"2-1", "楼板", "一层", "m3", "7", ""}));

    // Opening again, from the context menu too, restores without computing.
    row(5, "1-1", "墙体", "三层", "", "100", "m2");
    window->showMinimized();
    // Opening from the context menu while the window exists brings the same window back and
    // un-minimizes it. Its table is not recomputed, so row 5 is not yet counted.
    mChild->editor()->popupAction("PmenSumTotal")->trigger();
    EXPECT_EQ(single<TFrmTotalSort>(TFrmMain::SingleWindow::TotalSort), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(table.rowCount(), 3);
    // A new grouping reads the sheet as it is now.
    QTest::mouseClick(control<QRadioButton>(*window, "RBtnCode"), Qt::LeftButton);
    EXPECT_EQ(rowTexts(table, 3), (QStringList{"1-1", "墙体", "", "m2", "105", ""}));

    // With the last worksheet closed a regrouping leaves the table empty.
    mChild->sheet().setModified(false);
    trigger("MenClose");
    settle();
    ASSERT_TRUE(mWindow->childWindows().isEmpty());
    QTest::mouseClick(control<QRadioButton>(*window, "RBtnName"), Qt::LeftButton);
    // With no worksheet left, regrouping leaves only one row.
    EXPECT_EQ(table.rowCount(), 1);

    clickTool(*window->table(), "TbtnExit");
    settle();
    EXPECT_EQ(single<TFrmTotalSort>(TFrmMain::SingleWindow::TotalSort), nullptr);
}

TEST_F(SummaryWindowsTest, ExportWritesTheTableOrNothingWhenCancelled)
{
    row(1, "1-1", "墙体", "", "", "2", "m2");
    // The scripted chooser answers each file request from its queue; with nothing queued the first
    // request is cancelled.
    ScriptedFileChooser chooser;
    FileChooserScope scope(chooser);
    const QString path = mDir.filePath("汇总.xls");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // An existing file with known bytes shows whether a cancelled export touched it.
    existing.write("old");
    existing.close();

    trigger("MenSumTotal");
    auto *window = single<TFrmTotalSort>(TFrmMain::SingleWindow::TotalSort);
    ASSERT_NE(window, nullptr);
    clickTool(*window->table(), "TbtnExport"); // cancelled
    ASSERT_EQ(chooser.requests().size(), 1);
    const FileDialogRequest &request = chooser.requests().first();
    EXPECT_EQ(request.title, "导出到EXCEL");
    EXPECT_EQ(request.filter, "Excel文件(*.xls)|*.xls");
    EXPECT_EQ(request.defaultSuffix, "xls");
    // The request asks for no overwrite confirmation.
    EXPECT_FALSE(request.confirmOverwrite);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
    file.close();

    chooser.enqueue(path);
    clickTool(*window->table(), "TbtnExport");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    excel::LoadedSheet loaded;
    QString reason;
    // The exported file must parse as an xls workbook, whose first sheet holds the summary row and
    // its heading.
    ASSERT_EQ(excel::XlsReader::read(file.readAll(), 0, &loaded, &reason), excel::ReadStatus::Ok);
    EXPECT_EQ(loaded.sheet.displayText(1, 2), "墙体");
    EXPECT_EQ(loaded.sheet.displayText(0, 5), "数量");

    // A file that cannot be written is reported; the window stays.
    chooser.enqueue(mDir.filePath("no/such/folder/x.xls"));
    clickTool(*window->table(), "TbtnExport");
    ASSERT_FALSE(mPrompter.records().isEmpty());
    EXPECT_TRUE(mPrompter.records().last().text.contains("x.xls"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SummaryWindowsTest, PreviewSetsHeaderAndFooterThatPrintThenUses)
{
    row(1, "1-1", "墙体", "", "", "2", "m2");
    DocumentInfo info = mChild->sheet().documentInfo();
    info.projectName = "实验楼";
    info.preparer = "张三";
    info.printPreparer = "1";
    mChild->sheet().setDocumentInfo(info);
    trigger("MenSumTotal");
    auto *window = single<TFrmTotalSort>(TFrmMain::SingleWindow::TotalSort);
    ASSERT_NE(window, nullptr);
    SummaryTable &table = *window->table();
    // The report header is built only by a preview, so it is empty until the first one.
    EXPECT_TRUE(table.report().header.isEmpty()) << "nothing before the first preview";

    // Each call schedules the closing of the next modal window before the click that opens it,
    // because the click blocks until that window closes.
    auto closeModal = [](const char *type) {
        QTimer::singleShot(0, [type] {
            QWidget *modal = QApplication::activeModalWidget();
            EXPECT_TRUE(modal && modal->inherits(type)) << type;
            if (modal)
                modal->close();
        });
    };
    auto footer = [&] {
        QStringList captions;
        for (const PageColontitle &item : table.report().footer)
            captions.append(item.caption);
        return captions;
    };
    closeModal("tarvo::ReportPreview");
    clickTool(table, "TbtnPreview");
    // The preview builds two header entries from the document info, the first naming the project.
    ASSERT_EQ(table.report().header.size(), 2);
    EXPECT_EQ(table.report().header[0].caption, "工程名称：实验楼");
    EXPECT_EQ(footer(), QStringList{"编制人：张三"});

    // With printPreparer set to "0" the next preview builds the footer without the preparer entry.
    info.printPreparer = "0";
    mChild->sheet().setDocumentInfo(info);
    closeModal("tarvo::ReportPreview");
    clickTool(table, "TbtnPreview");
    EXPECT_TRUE(footer().isEmpty());

    // Closing the print dialog counts as cancel, so nothing is printed.
    closeModal("QPrintDialog"); // cancelled: nothing printed
    clickTool(table, "TbtnPrint");

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(mDir.filePath("summary.pdf"));
    // printTo() uses the header and footer from the last preview and writes a PDF file starting
    // with the %PDF signature.
    EXPECT_TRUE(table.printTo(printer));
    QFile pdf(mDir.filePath("summary.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

TEST_F(SummaryWindowsTest, DirectCostShowsPricedRowsModallyAndMarksBadTotals)
{
    row(1, "*", "土方", "", "", "");
    row(2, "1-1", "挖土", "", "", "10", "m3");
    grid().setText(col::kPrice, 2, "2.5");
    // Setting the formula again re-evaluates the row with the price now set, so the total becomes
    // 10 × 2.5 = 25.00.
    grid().setText(col::kFormula, 2, "10"); // evaluated again: the total follows the price
    row(3, "1-2", "回填", "", "", "3", "m3");
    grid().setText(col::kTotal, 3, "abc");
    ASSERT_EQ(grid().text(col::kTotal, 2), "25.00");

    runModal<TFrmTotal>("MenZjf", [&](TFrmTotal &window) {
        EXPECT_EQ(window.windowTitle(), "直接费剖析");
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
        const DataGrid &table = window.table()->grid();
        // Five rows: the header, the chapter, the two priced rows and the total row.
        ASSERT_EQ(table.rowCount(), 5);
        EXPECT_EQ(rowTexts(table, 1), (QStringList{"*", "土方", "", "", "", ""}));
        EXPECT_EQ(rowTexts(table, 2), (QStringList{"1-1", "挖土", "m3", "10", "2.5", "25.00"}));
        // The text "abc" in the total column is shown as it is and is not converted.
        EXPECT_EQ(rowTexts(table, 3), (QStringList{"1-2", "回填", "m3", "3", "", "abc"}));
        // The total row sums only valid totals, so it shows 25.00 and the "abc" row adds nothing.
        EXPECT_EQ(rowTexts(table, 4), (QStringList{"", "合   计", "", "", "", "25.00"}));
        // The row with the non-numeric total is reported by its table row, 3.
        EXPECT_EQ(window.invalidRows(), QVector<int>{3});
        clickTool(*window.table(), "TbtnExit");
    });
}

TEST_F(SummaryWindowsTest, VariableListInsertsASumRowIntoTheWorksheetInFront)
{
    // Variable A is on rows 1 and 3 (2.5 + 1 = 3.5) and B on row 2 (4).
    row(1, "", "砖墙", "", "A", "2.5", "m2");
    row(2, "", "楼板", "", "B", "4", "m3");
    row(3, "", "外墙", "", "A", "1", "m2");

    trigger("MenVarList");
    auto *window = single<TFrmVarSum>(TFrmMain::SingleWindow::VarSum);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "变量列表");
    EXPECT_EQ(window->size(), QSize(487, 395));
    DataGrid &list = window->list();
    ASSERT_EQ(list.rowCount(), 3);
    // Each list row shows the name from the variable's last worksheet row, the variable, its
    // count, its summed amount and its unit. B comes first here.
    EXPECT_EQ(rowTexts(list, 1), (QStringList{"楼板", "B", "1", "4", "m3"}));
    EXPECT_EQ(rowTexts(list, 2), (QStringList{"外墙", "A", "2", "3.5", "m2"}));

    // The user picks A in the list and row 5 in the worksheet, then 插入.
    GridView *listView = window->eGridVar();
    // The clicked list cell is column 2 of row 2, which holds variable A.
    QTest::mouseClick(listView->viewport(), Qt::LeftButton, {},
                      listView->visualRect(listView->gridModel()->indexOf(2, 2)).center());
    GridView *sheetView = mChild->eGrid();
    QTest::mouseClick(sheetView->viewport(), Qt::LeftButton, {},
                      sheetView->visualRect(sheetView->gridModel()->indexOf(col::kFormula, 5)).center());
    const int rows = grid().rowCount();
    // Insert adds a new worksheet row at the current cell, row 5, so the row count grows by one.
    QTest::mouseClick(control<QPushButton>(*window, "BtnInsert"), Qt::LeftButton);
    EXPECT_EQ(grid().rowCount(), rows + 1);
    EXPECT_EQ(grid().text(col::kName, 5), "外墙");
    // Letter case of the inserted formula is not fixed, so it is compared in lower case; its
    // amount evaluates to A's sum of 3.5.
    EXPECT_EQ(grid().text(col::kFormula, 5).toLower(), "sum(a)");
    EXPECT_EQ(grid().text(col::kUnit, 5), "m2");
    EXPECT_EQ(grid().text(col::kAmount, 5), "3.5");

    // Without a worksheet window 插入 does nothing.
    mChild->sheet().setModified(false);
    trigger("MenClose");
    settle();
    // With no worksheet window, Insert changes nothing and must not fail; Close then clears the
    // single window.
    QTest::mouseClick(control<QPushButton>(*window, "BtnInsert"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*window, "BtnClose"), Qt::LeftButton);
    settle();
    EXPECT_EQ(single<TFrmVarSum>(TFrmMain::SingleWindow::VarSum), nullptr);
}

TEST_F(SummaryWindowsTest, ChapterIndexJumpsSoTheChapterIsTheSecondVisibleRow)
{
    // 200 rows let row 120 lie well below the first screen, so jumping to it needs a scroll.
    grid().setRowCount(200);
    row(3, "*", "土方工程", "", "", "");
    row(120, "*", "砌筑工程", "", "", "");
    // Row 150 repeats row 3's title, so it still gets its own index entry, but jumping to it finds
    // row 3.
    row(150, "*", "土方工程", "", "", ""); // same title: the first wins

    QTest::keyClick(mWindow.get(), Qt::Key_Q, Qt::ControlModifier);
    auto *window = single<TFrmChapter>(TFrmMain::SingleWindow::Chapter);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "章节索引");
    QTreeWidget *tree = window->treeViewIndex();
    // Three entries in worksheet order: the two 土方工程 rows and 砌筑工程 between them.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "砌筑工程");

    GridView *view = mChild->eGrid();
    auto doubleClick = [&](int item) {
        const QPoint at = tree->visualItemRect(tree->topLevelItem(item)).center();
        // A single click selects the item first, so the double-click acts on the item just
        // selected.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    // The cell under a point near the top of the viewport gives the first visible row.
    auto topRow = [&] { return GridTableModel::gridCell(view->indexAt(QPoint(5, 2))).y(); };
    doubleClick(1);
    // The chapter at row 120 becomes the second visible row, so the top row is 119, and the name
    // cell becomes current.
    EXPECT_EQ(topRow(), 119);
    EXPECT_EQ(view->currentCell(), QPoint(col::kName, 120));
    doubleClick(2);
    // The third entry's title is first found on row 3, so the view jumps there and not to row 150.
    EXPECT_EQ(topRow(), 2);
    EXPECT_EQ(view->currentCell(), QPoint(col::kName, 3));

    // A title changed since does nothing.
    grid().setText(col::kName, 120, "砌体工程");
    // The entry still shows 砌筑工程, which no row has any more, so the current cell stays where it
    // was.
    doubleClick(1);
    EXPECT_EQ(view->currentCell(), QPoint(col::kName, 3));
}

TEST_F(SummaryWindowsTest, FormulaAffixesApplyToTheSelectedRows)
{
    for (int r = 3; r <= 7; ++r)
        grid().setText(col::kFormula, r, "2+3");
    // Rows 4 to 6 are selected; rows 3 and 7 have the same formula and must stay unchanged.
    mChild->eGrid()->selectRect(QRect(QPoint(col::kFormula, 4), QPoint(col::kFormula, 6)));

    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFrmAddExp *>(QApplication::activeModalWidget());
        // ASSERT inside the lambda returns only from the lambda, so a missing dialog shows up as
        // opened being false below.
        ASSERT_NE(dialog, nullptr);
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), "公式前后添加内容");
        auto *left = control<QLineEdit>(*dialog, "TxtLeft");
        auto *right = control<QLineEdit>(*dialog, "TxtRight");
        // Both edit fields stay disabled until their check box is ticked.
        EXPECT_FALSE(left->isEnabled());
        EXPECT_FALSE(right->isEnabled());
        QTest::mouseClick(control<QCheckBox>(*dialog, "CheckBoxLeft"), Qt::LeftButton);
        EXPECT_TRUE(left->isEnabled());
        QTest::keyClicks(left, "1.05*");
        QTest::mouseClick(control<QCheckBox>(*dialog, "CheckBoxRight"), Qt::LeftButton);
        QTest::keyClicks(right, "*2");
        QTest::mouseClick(control<QPushButton>(*dialog, "BtnOK"), Qt::LeftButton);
    });
    mChild->editor()->popupAction("PmenAffix")->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(grid().text(col::kFormula, 3), "2+3");
    EXPECT_EQ(grid().text(col::kFormula, 7), "2+3");
    for (int r = 4; r <= 6; ++r) {
        // "1.05*" is put before and "*2" after, giving 1.05*2 + 3*2 = 2.1 + 6 = 8.1.
        EXPECT_EQ(grid().text(col::kFormula, r), "1.05*2+3*2") << r;
        EXPECT_EQ(grid().text(col::kAmount, r), "8.1") << r;
    }
}

TEST_F(SummaryWindowsTest, ProjectPropertiesEditTheRecordColumnsAndFormat)
{
    grid().setText(col::kFormula, 1, "1/3");
    // With the automatic number format, 1/3 shows six decimals.
    ASSERT_EQ(grid().text(col::kAmount, 1), "0.333333");

    runModal<TFrmPro>("TBbtnPro", [&](TFrmPro &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "工程属性");
        auto *name = control<QLineEdit>(dialog, "txtname");
        EXPECT_EQ(control<QLineEdit>(dialog, "txtcaption")->text(), "工程量计算表");
        auto *format = control<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(format->currentText(), "自动");
        auto *columns = control<QListWidget>(dialog, "CheckListBox1");
        // A new sheet starts with item 7, 基价, unchecked.
        EXPECT_EQ(columns->item(7)->checkState(), Qt::Unchecked) << "基价 hidden on a new sheet";
        // The typed "A|B" contains the bar that separates fields in the system cell, so it is
        // stored with a full-width bar.
        QTest::keyClicks(name, "A|B");
        format->setCurrentIndex(format->findText("0.00"));
        for (int item : {7, 8}) {
            QListWidgetItem *entry = columns->item(item);
            columns->scrollToItem(entry);
            QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                              columns->visualItemRect(entry).center());
            // The click makes the item current, and Space toggles its check box.
            QTest::keyClick(columns, Qt::Key_Space);
            EXPECT_EQ(entry->checkState(), Qt::Checked) << item;
        }
        QTest::mouseClick(control<QCheckBox>(dialog, "CheckBox2"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(dialog, "BtnOK"), Qt::LeftButton);
    });
    // The system cell in row 0 holds the properties as bar-separated fields, ending with the
    // chosen format 0.00.
    EXPECT_EQ(grid().text(col::kSystem, 0), "A｜B|||工程量计算表|0|1|0|0.00");
    // The new format applies at once, so 1/3 shows as 0.33.
    EXPECT_EQ(grid().text(col::kAmount, 1), "0.33");
    // Checking items 7 and 8 shows the price and total columns.
    EXPECT_FALSE(grid().isColHidden(col::kPrice));
    EXPECT_FALSE(grid().isColHidden(col::kTotal));
    EXPECT_EQ(mChild->sheet().numberFormat(), "0.00");

    // 取消 changes nothing.
    runModal<TFrmPro>("MenProperties", [&](TFrmPro &dialog) {
        EXPECT_EQ(control<QComboBox>(dialog, "ComboBox1")->currentText(), "0.00");
        QTest::keyClicks(control<QLineEdit>(dialog, "txtname"), "x");
        QTest::mouseClick(control<QPushButton>(dialog, "BtnCancel"), Qt::LeftButton);
    });
    // Cancel discards the typed "x", so the stored name is still A｜B.
    EXPECT_TRUE(grid().text(col::kSystem, 0).startsWith("A｜B|"));
}

} // namespace
} // namespace tarvo::test
