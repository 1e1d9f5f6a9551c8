// The cell format dialog: its controls and previews, and OK through the
// main menu applied to the whole selection.

#include "guitestenv.h"

#include "settings/settings.h"
#include "widgets/colorpicker.h"
#include "widgets/gridview.h"
#include "worksheet/columns.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmformat.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qtprinters.h"

namespace tarvo::test {
namespace {

// Chooses an entry as the user does (an activation, not only a new index).
void choose(QComboBox *box, const QString &text)
{
    // Inside a void helper, ASSERT_GE records the failure and returns only from the helper, so the
    // calling test goes on with the box unchanged.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Returns a value, so it can use only EXPECT: a missing child is recorded as a failure with its
// object name, and nullptr is still returned.
template <typename T>
T *control(QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Starts with bold and italic both set, so the tests can see which one the form list shows and
// that pressing OK unchanged keeps both.
CellStyle startStyle()
{
    CellStyle s;
    s.fontName = QStringLiteral("宋体");
    s.fontSize = 10;
    s.fontColor = QColor(Qt::blue);
    s.bold = true;
    s.italic = true;
    return s;
}

// The form list shows one entry for two flags. format() changes only when an entry is chosen, not
// from the starting display.
TEST(CellFormatDialog, StyleAndLineListsFollowTheCellAndChangeOnlyThePreview)
{
    guiApp();
    TFrmFormat dialog(startStyle());
    auto *form = control<QComboBox>(dialog, "CBoxForm");
    auto *line = control<QComboBox>(dialog, "CBoxLine");
    auto *preview = control<QLabel>(dialog, "LblFont");
    EXPECT_EQ(dialog.windowTitle(), "单元格格式");
    EXPECT_EQ(form->currentText(), "倾斜") << "italic wins over bold";
    EXPECT_EQ(line->currentText(), "无");
    EXPECT_TRUE(dialog.format().bold && dialog.format().italic) << "OK unchanged keeps both";

    choose(form, QStringLiteral("常规"));
    EXPECT_FALSE(dialog.format().bold || dialog.format().italic);
    // Bold and then italic ends with both flags set, the same state as the starting style, and the
    // preview font shows both.
    choose(form, QStringLiteral("加粗"));
    choose(form, QStringLiteral("倾斜"));
    EXPECT_TRUE(dialog.format().bold && dialog.format().italic);
    EXPECT_TRUE(preview->font().bold() && preview->font().italic());

    // The line list sets one of underline and strike-out and clears the other.
    choose(line, QStringLiteral("删除线"));
    EXPECT_TRUE(dialog.format().strikeOut && !dialog.format().underline);
    choose(line, QStringLiteral("单下划线"));
    EXPECT_TRUE(dialog.format().underline && !dialog.format().strikeOut);
    EXPECT_TRUE(preview->font().underline());

    // With both lines set, the list shows strike-out; with italic cleared, the form list shows
    // bold.
    CellStyle struck = startStyle();
    struck.underline = struck.strikeOut = true;
    struck.italic = false;
    TFrmFormat second(struck);
    EXPECT_EQ(control<QComboBox>(second, "CBoxLine")->currentText(), "删除线");
    EXPECT_EQ(control<QComboBox>(second, "CBoxForm")->currentText(), "加粗");
}

// Text typed into the size box's edit field is ignored until an entry is activated. The
// standard-font box resets the whole font and moves every control to match.
TEST(CellFormatDialog, SizeCountsOnlyWhenChosenAndStandardFontResetsTheFont)
{
    guiApp();
    TFrmFormat dialog(startStyle());
    auto *size = control<QComboBox>(dialog, "CBoxSize");
    EXPECT_EQ(size->currentText(), "10");
    size->setEditText(QStringLiteral("15"));
    EXPECT_EQ(dialog.format().fontSize, 10) << "typed, not chosen";
    choose(size, QStringLiteral("16"));
    EXPECT_EQ(dialog.format().fontSize, 16);

    // A colour chosen in the picker goes into format() at once, without any other confirmation.
    control<ColorPicker>(dialog, "NxColor")->chooseColor(Qt::red);
    EXPECT_EQ(dialog.format().fontColor, QColor(Qt::red));

    QTest::mouseClick(control<QCheckBox>(dialog, "CkBoxStdFont"), Qt::LeftButton);
    const CellStyle f = dialog.format();
    EXPECT_EQ(f.fontName, "宋体");
    EXPECT_EQ(f.fontSize, 9);
    EXPECT_EQ(f.fontColor, QColor(Qt::black));
    EXPECT_FALSE(f.bold || f.italic || f.underline || f.strikeOut);
    EXPECT_EQ(size->currentText(), "9");
    EXPECT_EQ(control<QComboBox>(dialog, "CBoxForm")->currentText(), "常规");
    EXPECT_EQ(control<QComboBox>(dialog, "CBoxLine")->currentText(), "无");
    EXPECT_EQ(control<ColorPicker>(dialog, "NxColor")->color(), QColor(Qt::black));
}

// The layout preview centres text horizontally when the horizontal alignment is Default, both at
// the start and after Default is chosen again.
TEST(CellFormatDialog, AlignmentAndBackgroundShowInTheLayoutPreview)
{
    guiApp();
    CellStyle start = startStyle();
    start.background = QColor(Qt::yellow);
    TFrmFormat dialog(start);
    auto *text = control<QLabel>(dialog, "LblFontSet");
    auto *shape = control<QFrame>(dialog, "SpColor");
    EXPECT_EQ(text->alignment(), Qt::AlignCenter);
    EXPECT_EQ(shape->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(dialog.format().hAlign, HAlign::Default);

    choose(control<QComboBox>(dialog, "CBoxUpr"), QStringLiteral("靠下"));
    choose(control<QComboBox>(dialog, "CBoxLevel"), QStringLiteral("居右"));
    EXPECT_EQ(text->alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(dialog.format().vAlign, VAlign::Bottom);
    EXPECT_EQ(dialog.format().hAlign, HAlign::Right);
    choose(control<QComboBox>(dialog, "CBoxLevel"), QStringLiteral("默认"));
    EXPECT_EQ(text->alignment(), Qt::AlignHCenter | Qt::AlignBottom);

    // The background picker changes both the preview frame's window colour and format().
    control<ColorPicker>(dialog, "NxBjColor")->chooseColor(Qt::green);
    EXPECT_EQ(shape->palette().color(QPalette::Window), QColor(Qt::green));
    EXPECT_EQ(dialog.format().background, QColor(Qt::green));
}

// Drives the modal format dialog opened by a menu command and closes it with a named button.
class CellFormatCommandTest : public MainWindowFixture
{
protected:
    // Runs the command; `handle` works on the open dialog, which is then
    // closed with `button`.
    template <typename Handle>
    void runFormat(QAction *command, Handle handle, const char *button)
    {
        bool seen = false;
        // The dialog is modal, so trigger() blocks in its event loop. This zero-delay timer is
        // queued before the trigger and runs inside that loop. When the active modal widget is not
        // a format dialog, it is closed so that trigger() returns.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TFrmFormat *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no modal format dialog";
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            seen = true;
            handle(*dialog);
            QTest::mouseClick(control<QPushButton>(*dialog, button), Qt::LeftButton);
        });
        ASSERT_NE(command, nullptr);
        command->trigger();
        // seen stays false when the timer found no format dialog.
        EXPECT_TRUE(seen);
    }
};

// The current cell at kName, row 3 supplies the dialog's starting values. OK writes those values
// plus the changes to every cell of the three-column selection, kName through kVariable, and
// leaves kFormula untouched.
TEST_F(CellFormatCommandTest, OkAppliesTheCurrentCellsValuesAndTheChoicesToTheWholeSelection)
{
    TFrmMain &w = makeWindow();
    w.show();
    TFrmChild *child = w.MenNewClick();
    DataGrid &grid = child->sheet().grid();
    CellStyle current = grid.cellStyle(col::kName, 3);
    current.background = QColor(Qt::yellow);
    current.bold = current.italic = true;
    grid.setCellStyle(col::kName, 3, current);
    const CellStyle outside = grid.cellStyle(col::kFormula, 3);
    child->eGrid()->selectRect(QRect(col::kName, 3, 3, 1));
    ASSERT_EQ(child->eGrid()->currentCell(), QPoint(col::kName, 3));

    // Cancel changes nothing.
    QAction *menFormat = w.command(QStringLiteral("MenFormat"));
    // The lock is checked and then the dialog is closed with BtnClose, so the change is discarded.
    runFormat(menFormat, [](TFrmFormat &dialog) { control<QCheckBox>(dialog, "CkBoxLock")->setChecked(true); },
              "BtnClose");
    EXPECT_FALSE(grid.cellStyle(col::kPlace, 3).locked);

    runFormat(
        menFormat,
        [](TFrmFormat &dialog) {
            EXPECT_EQ(control<QComboBox>(dialog, "CBoxForm")->currentText(), "倾斜");
            EXPECT_EQ(control<ColorPicker>(dialog, "NxBjColor")->color(), QColor(Qt::yellow));
            EXPECT_FALSE(control<QCheckBox>(dialog, "CkBoxLock")->isChecked());
            control<QCheckBox>(dialog, "CkBoxLock")->setChecked(true);
            choose(control<QComboBox>(dialog, "CBoxUpr"), QStringLiteral("靠下"));
        },
        "BtnOk");
    // Cells whose own style differed still end up with the current cell's background, bold and
    // italic, and the font name from the sheet's settings.
    for (int col = col::kName; col <= col::kVariable; ++col) {
        const CellStyle s = grid.cellStyle(col, 3);
        EXPECT_EQ(s.background, QColor(Qt::yellow)) << col;
        EXPECT_TRUE(s.bold && s.italic) << col;
        EXPECT_TRUE(s.locked) << col;
        EXPECT_EQ(s.vAlign, VAlign::Bottom) << col;
        EXPECT_EQ(s.fontName, child->sheet().settings().fontName) << col;
    }
    EXPECT_EQ(grid.cellStyle(col::kFormula, 3), outside);

    // A locked cell takes no editor.
    child->eGrid()->setCurrentCell(col::kPlace, 3);
    // editCurrent reports false for a locked cell.
    EXPECT_FALSE(child->eGrid()->editCurrent());
}

// Row 2's remark cell gets 60 wide characters with wrapping turned off. Modified is then cleared,
// so the final check sees only what OK did.
TEST_F(CellFormatCommandTest, ContextMenuOpensItTooAndWrappingFitsTheRows)
{
    TFrmMain &w = makeWindow();
    w.show();
    TFrmChild *child = w.MenNewClick();
    DataGrid &grid = child->sheet().grid();
    CellStyle noWrap = grid.cellStyle(col::kRemark, 2);
    noWrap.wrap = false;
    grid.setCellStyle(col::kRemark, 2, noWrap);
    grid.setText(col::kRemark, 2, QString(60, QChar(u'宽')));
    child->sheet().setModified(false);
    const int before = grid.rowHeight(2);
    child->eGrid()->setCurrentCell(col::kRemark, 2);

    auto *menu = child->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    runFormat(menu->findChild<QAction *>(QStringLiteral("PmenFormat")),
              [](TFrmFormat &dialog) {
                  EXPECT_FALSE(control<QCheckBox>(dialog, "CkBoxWrap")->isChecked());
                  control<QCheckBox>(dialog, "CkBoxWrap")->setChecked(true);
              },
              "BtnOk");
    EXPECT_TRUE(grid.cellStyle(col::kRemark, 2).wrap);
    // Turning wrap on through the popup menu's PmenFormat must grow the row to fit the text.
    EXPECT_GT(grid.rowHeight(2), before) << "the row is fitted to the wrapped text";
    EXPECT_TRUE(child->sheet().isModified()) << "through the row height";
}

} // namespace
} // namespace tarvo::test
