// The handbook window: choosing topics in the tree, typing market prices.

#include "windows/tfrmscale.h"

#include "windows/spannedheaderview.h"

#include "qtprinters.h"

#include "toolsguiapp.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Shows the handbook window and waits until it is active, not just exposed, so typed keys reach
// the focused widget. It then finds the tree, grid and compute button by object name and stops the
// test if any of them is missing.
class HandbookGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        tree = window.findChild<QTreeWidget *>("TreeView1");
        grid = window.findChild<QTableWidget *>("asgrid");
        sum = window.findChild<QPushButton *>("BtnSum");
        ASSERT_TRUE(tree && grid && sum);
    }

    void clickNode(const QString &text)
    {
        // An exact, recursive match must find exactly one item, so a duplicated topic name fails
        // here instead of clicking the wrong node.
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on
        // the item.
        tree->scrollToItem(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
        // Confirms that the click really made this item current.
        ASSERT_EQ(tree->currentItem(), found.first());
    }
    // Rows and columns as the grid numbers them, from 1.
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = grid->item(row - 1, column - 1);
        return item ? item->text() : QString("<none>");
    }
    // Clicks a cell and types into it: the first key opens the editor, Enter
    // commits (asynchronously, hence the wait).
    void typeIntoCell(int row, int column, const QString &text)
    {
        const QRect rect = grid->visualItemRect(grid->item(row - 1, column - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        // toLatin1 sends each character as a key code, so only Latin-1 text such as digits and a
        // point can be typed this way.
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Waits for at most 50 × 10 ms, then returns even if the text never arrived. The caller's
        // own check reports that case.
        for (int i = 0; i < 50 && cell(row, column) != text; ++i)
            QTest::qWait(10);
    }
    QString hint() const { return window.findChild<QLabel *>("Lblgs")->text(); }

    QApplication &mApp = test::toolsGuiApp(); // before any widget
    TFrmScale window;
    QTreeWidget *tree = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *sum = nullptr;
};

TEST_F(HandbookGui, OpensWithTheTreeExpandedAndNoTable)
{
    EXPECT_EQ(window.windowTitle(), "Tarvo五金手册");
    EXPECT_EQ(window.size(), QSize(686, 501));
    // The handbook window keeps itself above other windows.
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "工程预算手册");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 21);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(window.findChild<QGroupBox *>("GroupBox1")->isVisible());
    EXPECT_FALSE(sum->isEnabled());
}

TEST_F(HandbookGui, ChoosingTopicsShowsTheirTablesHintsAndCompute)
{
    clickNode("圆钢、方钢");
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->rowCount(), 79);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(cell(1, 2), "0.056");
    EXPECT_EQ(cell(79, 3), "803.840");
    EXPECT_EQ(grid->columnWidth(3), 180);
    EXPECT_TRUE(hint().startsWith("圆钢每M2重量"));
    EXPECT_FALSE(sum->isEnabled());

    clickNode("常用水煤气钢管");
    auto *header = qobject_cast<SpannedHeaderView *>(grid->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->rows(), 2);
    // The header has two rows, each kRowHeight tall.
    EXPECT_EQ(header->height(), 2 * SpannedHeaderView::kRowHeight);
    EXPECT_EQ(grid->rowCount(), 14);
    EXPECT_EQ(cell(1, 7), "0.46");
    EXPECT_EQ(hint(), "");

    // Only these three topics enable the compute button; 无缝钢管 below leaves it disabled.
    for (const char *topic : {"薄钢板", "中厚钢板", "常用型钢"}) {
        clickNode(topic);
        EXPECT_TRUE(sum->isEnabled()) << topic;
    }
    clickNode("无缝钢管");
    EXPECT_FALSE(sum->isEnabled());

    // Clicking the root node hides the grid, shows the group box again and clears the hint.
    clickNode("工程预算手册");
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(window.findChild<QGroupBox *>("GroupBox1")->isVisible());
    EXPECT_FALSE(sum->isEnabled());
    EXPECT_EQ(hint(), "");
    clickNode("中厚钢板");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(cell(1, 2), "35.33");
}

TEST_F(HandbookGui, ComputeFillsUnitPricesOfTheRowsWithAMarketPrice)
{
    clickNode("中厚钢板");
    typeIntoCell(1, 3, "4.125");
    ASSERT_EQ(cell(1, 3), "4.125");
    // The weights are not the user's to change.
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    QTest::mouseClick(sum, Qt::LeftButton);
    EXPECT_EQ(cell(1, 4), "145.74"); // 35.33 × 4.125
    // A row with no market price gets no unit price.
    EXPECT_EQ(cell(2, 4), "");

    clickNode("常用型钢");
    // In this table the price is in column 4, so the computed unit price lands in column 5.
    typeIntoCell(8, 4, "5");
    QTest::mouseClick(sum, Qt::LeftButton);
    EXPECT_EQ(cell(8, 5), "2.95"); // 扁钢 -25×3: 0.59 × 5
    EXPECT_EQ(cell(1, 5), "");
}

} // namespace
