// The engineering tools from the main window's menu: the calculators run
// modally, the handbook and the symbol palette are single windows, and the
// palette inserts into the worksheet in front.
#include "guitestenv.h"

#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmearthwork.h"
#include "windows/tfrmpeg.h"
#include "windows/tfrmscale.h"
#include "windows/tfrmsign.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "qtprinters.h"

namespace tarvo::test {
namespace {

class EngineeringToolsGui : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        TFrmMain &w = makeWindow();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        mChild = w.MenNewClick();
        ASSERT_NE(mChild, nullptr);
    }

    void trigger(const char *name) { mWindow->command(QString::fromLatin1(name))->trigger(); }

    TFrmSign *openPalette()
    {
        trigger("MenSign");
        auto *palette = mWindow->findChild<TFrmSign *>();
        EXPECT_NE(palette, nullptr);
        if (palette) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(palette));
        }
        return palette;
    }

    // The offscreen platform activates every window it shows or that is
    // clicked; on a desktop the palette never takes the focus. A click on the
    // worksheet activates the main window on any platform.
    void clickCell(int col, int row)
    {
        mWindow->activateWindow();
        // Not qWaitForWindowActive: the frame counts as active while its
        // own tool window is.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == mWindow.get(); }));
        GridView *view = mChild->eGrid();
        const QRect rect = view->visualRect(view->gridModel()->indexOf(col, row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void clickSymbol(TFrmSign *palette, int column, int row)
    {
        auto *grid = palette->findChild<QTableWidget *>("SGrid");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
    }

    // A click that leaves the worksheet window active, as a click on the
    // palette does on a desktop (QTest's click would activate the palette).
    void clickInsert(TFrmSign *palette)
    {
        palette->findChild<QPushButton *>("BtnInsert")->click();
    }

    DataGrid &grid() { return mChild->sheet().grid(); }

    TFrmChild *mChild = nullptr;
};

TEST_F(EngineeringToolsGui, CalculatorsRunModallyFromTheirCommands)
{
    for (const char *command : {"MenEarthwork", "MenPeg"}) {
        QString title;
        QTimer::singleShot(0, [&title] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            title = modal->windowTitle();
            static_cast<QDialog *>(modal)->reject();
        });
        trigger(command);
        EXPECT_EQ(title, QString(command) == "MenEarthwork" ? "土方计算" : "桩");
        settle();
        EXPECT_EQ(mWindow->findChild<TFrmEarthwork *>(), nullptr);
        EXPECT_EQ(mWindow->findChild<TFrmPeg *>(), nullptr);
    }
}

TEST_F(EngineeringToolsGui, HandbookAndPaletteAreRestoredNotDuplicated)
{
    for (const char *command : {"MenTheory", "MenSign"}) {
        const QString name = QString(command) == "MenTheory" ? "TFrmScale" : "TFrmSign";
        trigger(command);
        QList<QWidget *> windows = mWindow->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly);
        ASSERT_EQ(windows.size(), 1) << command;
        QWidget *first = windows.first();
        EXPECT_TRUE(first->isVisible());
        first->showMinimized();
        trigger(command);
        windows = mWindow->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly);
        EXPECT_EQ(windows, QList<QWidget *>{first});
        EXPECT_FALSE(first->isMinimized());
        first->close();
        settle();
        EXPECT_TRUE(mWindow->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly).isEmpty());
    }
}

TEST_F(EngineeringToolsGui, InsertAppendsToTheOpenEditorOrReplacesTheCell)
{
    TFrmSign *palette = openPalette();
    ASSERT_NE(palette, nullptr);
    clickSymbol(palette, 2, 12);
    EXPECT_EQ(palette->currentSymbol(), "℃");
    EXPECT_EQ(palette->findChild<QLabel *>("LblSymbol")->text(), "℃");

    // The formula cell open in the editor with 12.5: the symbol goes to the end.
    clickCell(col::kFormula, 1);
    typeIntoFocus("12.5");
    GridView *view = mChild->eGrid();
    ASSERT_TRUE(view->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    clickInsert(palette);
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(view->editorText(), "12.5℃");
    view->commitEditor();

    // No editor: the current cell's whole text is replaced.
    grid().setText(col::kRemark, 2, "旧");
    clickCell(col::kRemark, 2);
    ASSERT_FALSE(view->isEditing());
    clickInsert(palette);
    EXPECT_EQ(grid().text(col::kRemark, 2), "℃");
    // The computed quantity is never replaced.
    clickCell(col::kAmount, 1);
    const QString amount = grid().text(col::kAmount, 1);
    clickInsert(palette);
    EXPECT_EQ(grid().text(col::kAmount, 1), amount);
}

TEST_F(EngineeringToolsGui, SpecialSymbolsSetTheirText)
{
    TFrmSign *palette = openPalette();
    ASSERT_NE(palette, nullptr);
    auto *tabs = palette->findChild<QTabWidget *>("PageControl1");
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(tabs->currentIndex(), 1);
    auto *list = palette->findChild<QListWidget *>("LBxSpecial");
    ASSERT_EQ(list->count(), 15);
    const auto clickLine = [list](int line) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
    };
    clickLine(4);
    EXPECT_EQ(palette->currentSymbol(), QString(3, QChar(0x3000)));
    clickLine(9);
    EXPECT_EQ(palette->currentSymbol(), "\"");
    clickLine(10);
    EXPECT_EQ(palette->currentSymbol(), "\"");

    clickCell(col::kName, 1);
    clickInsert(palette);
    EXPECT_EQ(grid().text(col::kName, 1), "\"");
}

} // namespace
} // namespace tarvo::test
