// The insertion pop-up of the formula column: "=" opens it, picking inserts
// and evaluates, the lists are rebuilt on every opening, and the drawing.

#include "guitestenv.h"

#include "formula/formulatemplates.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "worksheet/columns.h"
#include "worksheet/insertionlists.h"
#include "windows/pagefun.h"
#include "windows/popupitemdelegate.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QListWidget>
#include <QTabBar>
#include <QTest>

#include "qtprinters.h"

namespace tarvo::test {
namespace {

// Like the editing fixture, plus the formula column's insertion pop-up, found by name under the
// worksheet window.
class InsertionPopupTest : public MainWindowFixture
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
        mGrid = mChild->eGrid();
        mPopup = mChild->findChild<PageFun *>(QStringLiteral("PageFun"));
        ASSERT_NE(mPopup, nullptr);
    }

    DataGrid &grid() { return mChild->sheet().grid(); }

    static void type(const QString &text) { typeIntoFocus(text); }

    // Starts editing (col, row) with `text` and types "=".
    void openIn(int col, int row, const QString &text)
    {
        mGrid->setCurrentCell(col, row);
        // The text starts an edit in the cell, and the '=' typed after it opens the pop-up in the
        // formula column.
        type(text + u'=');
    }

    static void pickWithKey(QListWidget *list, int row, Qt::Key key = Qt::Key_Return)
    {
        // The row is selected first, then the key picks it; Return is the default, and Space picks
        // as well.
        list->setCurrentRow(row);
        QTest::keyClick(list, key);
    }

    void writeFormulaDat(const QByteArray &content)
    {
        // The templates file is written into the test's own program folder, which the pop-up reads
        // again on each opening.
        QFile file(mDir.filePath(ProgramFolder::kFormulaFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    TFrmChild *mChild = nullptr;
    GridView *mGrid = nullptr;
    PageFun *mPopup = nullptr;
};

TEST_F(InsertionPopupTest, EqualsInTheFormulaOpensThePopupAndAPickEvaluatesAndEditingGoesOn)
{
    // Row 2 defines X = 30, so 3*Sin(X) gives 3*0.5 = 1.5, with the angle in degrees.
    grid().setText(col::kVariable, 2, QStringLiteral("X"));
    grid().setText(col::kFormula, 2, QStringLiteral("30"));

    openIn(col::kFormula, 1, QStringLiteral("3*"));
    ASSERT_TRUE(mPopup->isVisible());
    EXPECT_TRUE(mGrid->isEditing()) << "the edit stays open under the pop-up";
    EXPECT_EQ(mGrid->editorText(), "3*") << "the \"=\" adds nothing to the formula";
    EXPECT_EQ(QApplication::focusWidget(), mPopup->functionList());
    EXPECT_TRUE(grid().text(col::kFormula, 1).isEmpty()) << "nothing stored yet";

    // Placed under the cell, 20 pixels wider than it.
    const QRect cell = mGrid->visualRect(mGrid->gridModel()->indexOf(col::kFormula, 1));
    // The pop-up is a child of the worksheet window, so the cell's corner is mapped from viewport
    // to child coordinates before comparing.
    const QPoint cellTopLeft = mGrid->viewport()->mapTo(mChild, cell.topLeft());
    EXPECT_EQ(mPopup->x(), cellTopLeft.x());
    EXPECT_EQ(mPopup->y(), cellTopLeft.y() + cell.height() + PageFun::kGapBelowCell);
    EXPECT_EQ(mPopup->width(), cell.width() + PageFun::kExtraWidth);

    QListWidget *functions = mPopup->functionList();
    EXPECT_EQ(functions->count(), 38);
    // Row 0 is a header: picking it keeps the pop-up open and inserts nothing.
    pickWithKey(functions, 0); // a header
    EXPECT_TRUE(mPopup->isVisible());
    EXPECT_EQ(mGrid->editorText(), "3*");

    // A real pick closes the pop-up, stores and evaluates the formula, then reopens the edit with
    // the caret at 8, the end of "3*Sin(X)".
    pickWithKey(functions, 15); // "Sin(X)   ：正弦值 "
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_EQ(grid().text(col::kFormula, 1), "3*Sin(X)");
    EXPECT_EQ(grid().text(col::kAmount, 1), "1.5") << "evaluated at once (sin 30° = 0.5)";
    ASSERT_TRUE(mGrid->isEditing());
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kFormula, 1));
    EXPECT_EQ(mGrid->editorText(), "3*Sin(X)");
    EXPECT_EQ(mGrid->editorCursorPosition(), 8) << "the caret stands after the text";

    // Typing goes on at the end; Space picks as Enter does.
    type(QStringLiteral("+="));
    ASSERT_TRUE(mPopup->isVisible());
    pickWithKey(functions, 11, Qt::Key_Space); // "()"
    EXPECT_EQ(grid().text(col::kFormula, 1), "3*Sin(X)+()");
}

TEST_F(InsertionPopupTest, EqualsInOtherColumnsIsTypedAsUsual)
{
    for (int col : {int(col::kName), int(col::kVariable), int(col::kRemark)}) {
        mGrid->setCurrentCell(col, 1);
        type(QStringLiteral("a=b"));
        EXPECT_FALSE(mPopup->isVisible()) << col;
        EXPECT_EQ(mGrid->editorText(), "a=b") << col;
        // Cancel so the next column starts with no editor open.
        mGrid->cancelEditor();
    }
}

TEST_F(InsertionPopupTest, VariablePageIsRebuiltOnEveryOpeningAndInsertsTheNameOnly)
{
    openIn(col::kFormula, 3, QStringLiteral("2*"));
    mPopup->setCurrentIndex(1);
    // With no variables defined, the page holds only its header.
    EXPECT_EQ(mPopup->variableList()->count(), 1) << "no variables: the header alone";
    pickWithKey(mPopup->variableList(), 0);
    EXPECT_TRUE(mPopup->isVisible()) << "the header cannot be picked";

    // The focus leaving closes the pop-up; the edit keeps its text.
    mGrid->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(mPopup->isVisible());
    ASSERT_TRUE(mGrid->isEditing());
    EXPECT_EQ(mGrid->editorText(), "2*");
    mGrid->cancelEditor();

    // Row 1 defines A1 with amount 2.5*5 = 12.5; its entry joins name, place, amount and unit with
    // backslashes.
    grid().setText(col::kName, 1, QStringLiteral("砖墙"));
    grid().setText(col::kPlace, 1, QStringLiteral("一层"));
    grid().setText(col::kVariable, 1, QStringLiteral("A1"));
    grid().setText(col::kUnit, 1, QStringLiteral("m3"));
    grid().setText(col::kFormula, 1, QStringLiteral("2.5*5"));
    openIn(col::kFormula, 3, QStringLiteral("2*"));
    EXPECT_EQ(mPopup->currentIndex(), 1) << "the page active last time stays active";
    EXPECT_EQ(QApplication::focusWidget(), mPopup->variableList());
    ASSERT_EQ(mPopup->variableList()->count(), 2);
    EXPECT_EQ(mPopup->variableList()->item(1)->text(), "A1：砖墙\\一层\\12.5\\m3");

    // Moving between pages keeps the pop-up open.
    mPopup->tabBar()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mPopup->isVisible());
    mPopup->variableList()->setFocus();

    // Only the variable name is inserted: 2*A1 = 2*12.5 = 25.
    mPopup->pick(mPopup->variableList(), 1);
    EXPECT_EQ(grid().text(col::kFormula, 3), "2*A1");
    EXPECT_EQ(grid().text(col::kAmount, 3), "25");
}

TEST_F(InsertionPopupTest, TemplatesAreReadAgainOnEveryOpeningAndFillOnlyEmptyCells)
{
    openIn(col::kFormula, 2, QString());
    mPopup->setCurrentIndex(2);
    QListWidget *custom = mPopup->customList();
    EXPECT_EQ(custom->count(), 7) << "without Formula.dat: notice, header and five built-in templates";
    mGrid->setFocus();
    QCoreApplication::processEvents();
    mGrid->cancelEditor();

    // The blank and whitespace-only lines are skipped: two templates plus the header make 3
    // entries.
    writeFormulaDat("YM \\ 圆面积公式 \\ 0.7854*D^2 \\D:直径\r\n\r\n   \r\n"
                    "SM \\ 扇形的面积 \\ (J/360)*pi*R^2 \\J:角度,R:半径\r\n");
    openIn(col::kFormula, 2, QStringLiteral("2*"));
    ASSERT_EQ(custom->count(), 3);
    EXPECT_EQ(custom->item(0)->text(), formulaTemplateHeader());

    // Empty name and variable cells take the template's values; the formula is appended to the
    // "2*" already typed.
    pickWithKey(custom, 1);
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_EQ(grid().text(col::kName, 2), "圆面积公式");
    EXPECT_EQ(grid().text(col::kVariable, 2), "YM");
    EXPECT_EQ(grid().text(col::kFormula, 2), "2*0.7854*D^2");
    EXPECT_TRUE(mGrid->isEditing());

    // A row with a name and a variable keeps them.
    type(QStringLiteral("+="));
    // Name and variable are already filled, so only the formula grows.
    pickWithKey(custom, 2);
    EXPECT_EQ(grid().text(col::kName, 2), "圆面积公式");
    EXPECT_EQ(grid().text(col::kVariable, 2), "YM");
    EXPECT_EQ(grid().text(col::kFormula, 2), "2*0.7854*D^2+(J/360)*pi*R^2");

    // The header only closes the pop-up.
    type(QStringLiteral("="));
    ASSERT_TRUE(mPopup->isVisible());
    pickWithKey(custom, 0);
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_EQ(mGrid->editorText(), "2*0.7854*D^2+(J/360)*pi*R^2");
    // Reading the file raised no message.
    EXPECT_TRUE(mPrompter.texts().isEmpty());
}

TEST_F(InsertionPopupTest, ABinaryFormulaDatIsReportedByNameAndTheBuiltInListShown)
{
    // Thirteen bytes with a NUL among them, as the binary case.
    writeFormulaDat(QByteArray("YM \\ a \\ 1\0\x01\x02", 13));
    openIn(col::kFormula, 1, QString());
    ASSERT_EQ(mPrompter.texts().size(), 1);
    EXPECT_TRUE(mPrompter.texts().first().contains(ProgramFolder::kFormulaFileName));
    // After the message, the pop-up falls back to the built-in list of 7 entries.
    EXPECT_EQ(mPopup->customList()->count(), 7);
}

TEST_F(InsertionPopupTest, ItemsAreDrawnInAlternatingRowsWithARuleAndNavySelection)
{
    openIn(col::kFormula, 1, QString());
    QListWidget *list = mPopup->functionList();
    list->setCurrentRow(2);
    const QImage image = list->viewport()->grab().toImage();
    // Samples a pixel 3 pixels in from the item's right edge and dy pixels below its top.
    const auto pixelAt = [&](int row, int dy) {
        const QRect r = list->visualItemRect(list->item(row));
        return image.pixelColor(r.right() - 3, r.top() + dy);
    };
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list->visualItemRect(list->item(row)).height(), PopupItemDelegate::kItemHeight);
    // Alternating backgrounds: row 0 takes the tinted colour, row 1 is white, each item's bottom
    // line is the rule, and the current row 2 is drawn in the selection colour.
    EXPECT_EQ(pixelAt(0, 1), PopupItemDelegate::rowBackground(0));
    EXPECT_EQ(pixelAt(1, 1), QColor(Qt::white));
    EXPECT_EQ(pixelAt(0, PopupItemDelegate::kItemHeight - 1), PopupItemDelegate::kRuleColor);
    EXPECT_EQ(pixelAt(3, PopupItemDelegate::kItemHeight - 1), PopupItemDelegate::kRuleColor);
    EXPECT_EQ(pixelAt(2, 8), PopupItemDelegate::kSelectedColor);
    EXPECT_NE(PopupItemDelegate::rowBackground(0), QColor(Qt::white)) << "tooltip yellow";
}

} // namespace
} // namespace tarvo::test
