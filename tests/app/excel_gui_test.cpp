// The Excel commands as a user meets them: 导出Excel from the file menu and
// the import dialog from the worksheet's context menu.
#include "app/filechooser.h"
#include "excel/excelfile.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "windows/childeditor.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmdexcel.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "guitestenv.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace tarvo;

namespace {

// The main window with one worksheet, plus a scripted file chooser that answers file dialogs from
// a queue for the fixture's lifetime.
class ExcelGuiTest : public test::MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        TFrmMain &w = makeWindow();
        w.show();
        mChild = w.MenNewClick();
        ASSERT_NE(mChild, nullptr);
        // Runs queued events and deferred deletions so that the new worksheet is fully set up
        // before the test drives it.
        settle();
    }

    template <typename T>
    static T *control(QWidget &dialog, const char *name)
    {
        // A missing control is reported through EXPECT with its name, so the failure says which
        // lookup went wrong.
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Where the keyboard goes in a grid view: its open editor, else the view.
    static QWidget *keyTarget(GridView *view)
    {
        // While a cell is being edited, the visible letters combo box is the editor; keys go to
        // its focus proxy when it has one, otherwise to the box itself.
        if (view->isEditing()) {
            if (auto *box = view->findChild<QComboBox *>(QStringLiteral("XGridLetters")); box && box->isVisible())
                return box->focusProxy() ? box->focusProxy() : box;
        }
        return view;
    }

    // Clicks a cell of a grid view and types there ('\b' is Backspace),
    // then Enter.
    static void typeInCell(GridView *view, int col, int row, const char *keys)
    {
        const QRect rect = view->visualRect(view->gridModel()->indexOf(col, row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        // One key click per character; '\b' is sent as Backspace.
        for (const char *k = keys; *k; ++k) {
            if (*k == '\b')
                QTest::keyClick(keyTarget(view), Qt::Key_Backspace);
            else
                QTest::keyClick(keyTarget(view), *k);
        }
        // Return commits the cell, as a user finishing the entry would.
        QTest::keyClick(keyTarget(view), Qt::Key_Return);
    }

    // Opens the import dialog from the context menu; `handle` works on it.
    template <typename Handle>
    void runImport(Handle handle)
    {
        bool seen = false;
        // The zero timer fires inside the import dialog's modal loop, which action->trigger()
        // starts and blocks on.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TFrmDExcel *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no import dialog";
                // Any other modal dialog is closed so trigger() returns, instead of the test
                // waiting for a dialog nobody drives.
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            seen = true;
            dialog->activateWindow();
            // The dialog is activated so that the key clicks made by `handle` reach its controls.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            handle(*dialog);
            // Ends the modal loop if `handle` left the dialog open.
            if (dialog->isVisible())
                dialog->reject();
        });
        QAction *action = mChild->editor()->popupAction(QStringLiteral("PmenImportExcel"));
        ASSERT_NE(action, nullptr);
        action->trigger();
        // False when the timer found no import dialog at all.
        EXPECT_TRUE(seen);
    }

    TFrmChild *mChild = nullptr;
    // Declared before the scope, which is given a reference to it: the chooser is built before the
    // scope installs it and destroyed after the scope removes it.
    ScriptedFileChooser mChooser;
    FileChooserScope mChooserScope{mChooser};
};

} // namespace

TEST_F(ExcelGuiTest, ImportMapsColumnsAndWritesBelowTheCurrentRow)
{
    DataGrid &grid = mChild->sheet().grid();
    const int rowsBefore = grid.rowCount();
    // Import writes below the current row, so with row 2 current the rows go into 3 and onwards.
    mChild->eGrid()->setCurrentCell(col::kName, 2);
    // The next file dialog opened during the test receives this path.
    mChooser.enqueue(QStringLiteral(TARVO_TEST_DATA "/excel/takeoff-libreoffice.xls"));
    runImport([&](TFrmDExcel &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("导入EXCEL"));
        EXPECT_EQ(dialog.size(), QSize(626, 446));
        EXPECT_EQ(control<QComboBox>(dialog, "CBXSheet")->currentText(), QStringLiteral("Sheet1"));
        // Nothing mapped: the message, and the dialog stays.
        QTest::mouseClick(control<QPushButton>(dialog, "BtnImport"), Qt::LeftButton);
        EXPECT_EQ(mPrompter.texts().value(0), QStringLiteral("没有对应列的标题字段符号，请重新对应列的关系？"));
        EXPECT_TRUE(dialog.isVisible());

        // Opening the file takes the queued path, fills the path field, loads the workbook grid
        // and sets the end row to 9.
        QTest::mouseClick(control<QPushButton>(dialog, "BtnOpenFile"), Qt::LeftButton);
        EXPECT_TRUE(control<QLineEdit>(dialog, "TxtExcelFile")->text().endsWith(QLatin1String("takeoff-libreoffice.xls")));
        EXPECT_EQ(dialog.excelGrid().text(1, 1), QStringLiteral("工程量计算表（示例）"));
        EXPECT_EQ(control<QSpinBox>(dialog, "SpinEndRow")->value(), 9);

        auto *begin = control<QSpinBox>(dialog, "SpinBeginRow");
        QTest::mouseClick(begin, Qt::LeftButton);
        // Ctrl+A selects the spin box text, so the typed digit replaces the value instead of being
        // appended to it.
        QTest::keyClick(begin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(begin, "3");
        auto *end = control<QSpinBox>(dialog, "SpinEndRow");
        QTest::mouseClick(end, Qt::LeftButton);
        QTest::keyClick(end, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(end, "4");
        EXPECT_EQ(begin->value(), 3);
        EXPECT_EQ(end->value(), 4);

        // Only A-Z reach a letter cell: lower case and Backspace are dropped.
        auto *xgrid = control<GridView>(dialog, "XGrid");
        // "cC\b": the lower-case c and the Backspace are dropped, so row 2 keeps C; mapping row r
        // fills entry r-1, so rows 2 and 5 give entries 1 and 4 of the seven.
        typeInCell(xgrid, 2, 2, "cC\b");
        typeInCell(xgrid, 2, 5, "F");
        EXPECT_EQ(dialog.mappingLetters(),
                  (QStringList{QString(), QStringLiteral("C"), QString(), QString(), QStringLiteral("F"),
                               QString(), QString()}));
        QTest::mouseClick(control<QPushButton>(dialog, "BtnImport"), Qt::LeftButton);
        // A successful import closes the dialog.
        EXPECT_FALSE(dialog.isVisible());
    });
    // Workbook rows 3 to 4 give exactly two new worksheet rows, 3 and 4; row 5 stays empty.
    EXPECT_EQ(grid.rowCount(), rowsBefore + 2);
    EXPECT_EQ(grid.text(col::kName, 3), QStringLiteral("人工挖基槽土方"));
    EXPECT_EQ(grid.text(col::kFormula, 3), QStringLiteral("(3.75+1.019*2+2.88*4-0.8*6)*0.15"));
    EXPECT_EQ(grid.text(col::kName, 4), QStringLiteral("M5水泥砂浆砖基础"));
    EXPECT_EQ(grid.text(col::kAmount, 4), QStringLiteral("8.64"));
    EXPECT_EQ(grid.text(col::kName, 5), QString());
}

TEST_F(ExcelGuiTest, ADamagedWorkbookShowsTheMessageAndLoadsNothing)
{
    // A non-ASCII file name, so the check can show that the error message names the file.
    const QString bad = mDir.filePath(QStringLiteral("坏.xls"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x01'));
    file.close();
    mChooser.enqueue(bad);
    runImport([&](TFrmDExcel &dialog) {
        QTest::mouseClick(control<QPushButton>(dialog, "BtnOpenFile"), Qt::LeftButton);
        EXPECT_TRUE(mPrompter.texts().value(0).contains(QStringLiteral("坏.xls")));
        // A failed load leaves both the workbook grid and the path field empty.
        EXPECT_EQ(dialog.excelGrid().rowCount(), 0);
        EXPECT_TRUE(control<QLineEdit>(dialog, "TxtExcelFile")->text().isEmpty());
    });
}

TEST_F(ExcelGuiTest, ExportAsksForTheNameAndWritesTheWorksheet)
{
    const QString path = mDir.filePath(QStringLiteral("导出.xlsx"));
    mChooser.enqueue(path);
    mWindow->command(QStringLiteral("MenExcelOut"))->trigger();
    // Exactly one file dialog was opened; its request records the title, the suffix and the
    // overwrite setting used.
    ASSERT_EQ(mChooser.requests().size(), 1);
    const FileDialogRequest &request = mChooser.requests().first();
    EXPECT_EQ(request.title, QStringLiteral("导出到EXCEL"));
    EXPECT_FALSE(request.confirmOverwrite);
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("xls"));
    excel::LoadedSheet loaded;
    QString error;
    // The exported file is read back with the library's own loader; on failure the error text is
    // printed.
    ASSERT_EQ(excel::excelfile::load(path, 0, &loaded, &error), excel::ReadStatus::Ok) << error.toStdString();
    // Eleven columns come back, and row 0 holds the column titles.
    EXPECT_EQ(loaded.sheet.colCount(), 11);
    EXPECT_EQ(loaded.sheet.displayText(0, col::kRemark), QStringLiteral("备注"));
}
