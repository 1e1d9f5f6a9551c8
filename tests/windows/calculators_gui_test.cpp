// The earthwork and piling calculators, driven by keystrokes and clicks.

#include "windows/tfrmearthwork.h"
#include "windows/tfrmpeg.h"

#include "platform/prompter.h"

#include "qtprinters.h"

#include "toolsguiapp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Finds a child by object name. A missing widget records a failure naming it, but the test carries
// on and receives null.
template <typename W>
W *child(QWidget &window, const char *name)
{
    W *w = window.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Clicks into a field and replaces its text by typing, key by key.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Ctrl+A followed by Delete empties the field, so each call replaces the text instead of
    // appending to it. Each character then passes through the field's key handlers one key at a
    // time.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Picks a drop-down item with the keyboard, as a user tabbing through does.
void choose(QComboBox *box, int index)
{
    // The click gives the box focus but also opens its popup. Escape closes the popup so that the
    // arrow keys move the box itself, one index per key press.
    QTest::mouseClick(box, Qt::LeftButton);
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

// Shows the earthwork dialog and waits until it is exposed, so the synthetic mouse and key events
// reach real, visible widgets.
class EarthworkGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(dialog, name); }
    QStringList slopes()
    {
        return {edit("TxtUp")->text(), edit("TxtDown")->text(), edit("TxtLeft")->text(),
                edit("TxtRight")->text()};
    }
    QStringList results()
    {
        return {edit("Txtbulk")->text(), edit("TxtSbulk")->text(), edit("TxtGbulk")->text()};
    }
    void compute() { QTest::mouseClick(child<QPushButton>(dialog, "BtnSum"), Qt::LeftButton); }

    // Members are built in declaration order. This makes the application exist before the dialog,
    // and puts the prompter scope in place before the dialog can raise a message. They are
    // destroyed in reverse, dialog first.
    QApplication &mApp = test::toolsGuiApp(); // before any widget
    // Records each message in texts() instead of showing a modal box, so the tests can check what
    // would have been said.
    ScriptedPrompter prompter;
    PrompterScope scope{prompter};
    TFrmEarthwork dialog;
};

TEST_F(EarthworkGui, RectangularPitFromTypedFields)
{
    EXPECT_EQ(dialog.windowTitle(), "土方计算");
    EXPECT_EQ(dialog.size(), QSize(497, 455));
    typeInto(edit("TxtKWith"), "2");
    typeInto(edit("TxtKLength"), "3");
    typeInto(edit("TxtWidth"), "0.3");
    typeInto(edit("TxtGDepth"), "1.5");
    typeInto(edit("TxtUp"), "0.5");
    compute();
    EXPECT_EQ(results(), (QStringList{"22.14000", "0.00000", "22.14000"}));

    // A width that is not a number counts as 0: (2.75)(3.75)1.5 + 0.28125.
    typeInto(edit("TxtWidth"), "abc");
    compute();
    // Worked example: 2.75 × 3.75 = 10.3125, times 1.5 gives 15.46875, plus 0.28125 gives 15.75.
    EXPECT_EQ(edit("Txtbulk")->text(), "15.75000");
    // The width that is not a number is silently read as 0; no message is raised.
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(EarthworkGui, DepthKeystrokesSuggestFromTheTextBeforeTheKey)
{
    // This slope is overwritten shortly afterwards by the depth keystrokes, which set 0.00 for all
    // four sides.
    typeInto(edit("TxtUp"), "9");
    // The keys of 1.6 see "", "1" and "1.": all at most 1.2 m.
    typeInto(edit("TxtGDepth"), "1.6");
    EXPECT_EQ(slopes(), QStringList(4, "0.00"));
    choose(child<QComboBox>(dialog, "CBoxType"), 1); // 三类土
    choose(child<QComboBox>(dialog, "CBoxConst"), 0); // 人工
    // Changing a combo recomputes the suggestion from the whole depth text, now "1.6", so all four
    // sides become 0.33.
    EXPECT_EQ(slopes(), QStringList(4, "0.33"));

    // 2.5 m sets a value only for 四类土; another class keeps it.
    typeInto(edit("TxtGDepth"), "2.5");
    choose(child<QComboBox>(dialog, "CBoxType"), 2);
    EXPECT_EQ(slopes(), QStringList(4, "0.25"));
    choose(child<QComboBox>(dialog, "CBoxType"), 0);
    // Once 0.25 is set, a soil class that sets nothing leaves the four slope fields as they were.
    EXPECT_EQ(slopes(), QStringList(4, "0.25"));
    choose(child<QComboBox>(dialog, "CBoxConst"), 2);
    EXPECT_EQ(slopes(), QStringList(4, "0.25"));

    // With 三类土 and 人工 already chosen, typing 1.6 still ends at 0.00: the
    // last key saw "1.", not "1.6".
    choose(child<QComboBox>(dialog, "CBoxType"), 1);
    choose(child<QComboBox>(dialog, "CBoxConst"), 0);
    typeInto(edit("TxtGDepth"), "1.6");
    EXPECT_EQ(slopes(), QStringList(4, "0.00"));
}

TEST_F(EarthworkGui, CircularPitUsesTheRadiusOnlyWhileChosen)
{
    QLineEdit *radius = edit("TxtPI");
    EXPECT_FALSE(radius->isEnabled());
    QTest::mouseClick(child<QRadioButton>(dialog, "RBtnRound"), Qt::LeftButton);
    ASSERT_TRUE(radius->isEnabled());
    typeInto(radius, "1");
    typeInto(edit("TxtGDepth"), "3");
    compute(); // K is "0.00" from the depth keys: V = 3π
    EXPECT_EQ(results(), (QStringList{"9.42478", "0.00000", "9.42478"}));
    // An empty radius reads as 0, so the volume drops to 0.00000 without any message.
    typeInto(radius, "");
    compute();
    EXPECT_EQ(edit("Txtbulk")->text(), "0.00000");
}

TEST_F(EarthworkGui, ClearEmptiesFieldsAndListsButKeepsThePitType)
{
    QTest::mouseClick(child<QRadioButton>(dialog, "RBtnRound"), Qt::LeftButton);
    typeInto(edit("TxtPI"), "2");
    typeInto(edit("TxtGDepth"), "1.8");
    typeInto(edit("TxtSDepth"), "0.5");
    choose(child<QComboBox>(dialog, "CBoxType"), 1);
    choose(child<QComboBox>(dialog, "CBoxConst"), 1);
    compute();
    // Checking this first makes sure the result fields really held something before Clear runs.
    ASSERT_FALSE(edit("Txtbulk")->text().isEmpty());
    QTest::mouseClick(child<QPushButton>(dialog, "BtnClear"), Qt::LeftButton);
    for (const char *name : {"TxtWidth", "TxtGDepth", "TxtSDepth", "TxtKLength", "TxtKWith", "TxtUp",
                             "TxtDown", "TxtLeft", "TxtRight", "Txtbulk", "TxtSbulk", "TxtGbulk"})
        EXPECT_EQ(edit(name)->text(), "") << name;
    // -1 means Clear left neither combo with a selected item.
    EXPECT_EQ(child<QComboBox>(dialog, "CBoxType")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(dialog, "CBoxConst")->currentIndex(), -1);
    EXPECT_EQ(edit("TxtPI")->text(), "2");
    EXPECT_TRUE(child<QRadioButton>(dialog, "RBtnRound")->isChecked());
}

TEST_F(EarthworkGui, HugeNumbersGiveAMessageNotInfinity)
{
    typeInto(edit("TxtKWith"), "1");
    typeInto(edit("TxtKLength"), "1");
    // 1e2000 is beyond the double range. The dialog must leave every result empty and report
    // kTooLargeMessage exactly once.
    typeInto(edit("TxtGDepth"), "1e2000");
    typeInto(edit("TxtUp"), "1");
    compute();
    EXPECT_EQ(results(), QStringList(3, ""));
    EXPECT_EQ(prompter.texts(), QStringList{TFrmEarthwork::kTooLargeMessage});
}

class PegGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(dialog, name); }
    // Declared first so the application exists before TFrmPeg is built.
    QApplication &mApp = test::toolsGuiApp(); // before any widget
    TFrmPeg dialog;
};

TEST_F(PegGui, KeyReleaseRecalculatesTheDependentResults)
{
    EXPECT_EQ(dialog.windowTitle(), "桩");
    // The pile count starts at "1".
    EXPECT_EQ(edit("TxtGs")->text(), "1");
    typeInto(edit("TxtZj"), "0.6");
    EXPECT_EQ(edit("TxtFzl")->text(), "0"); // no borehole depth yet
    typeInto(edit("TxtZksd"), "10");
    // π × 0.3² × 10 = 2.827, shown with three decimals.
    EXPECT_EQ(edit("TxtFzl")->text(), "2.827");
    EXPECT_EQ(edit("TxtGzl")->text(), "0");

    typeInto(edit("TxtGs"), ""); // an empty count is one pile
    typeInto(edit("TxtZc"), "10");
    // With the count read as one pile: π × 0.3² × 10 = 2.827.
    EXPECT_EQ(edit("TxtGzl")->text(), "2.827");

    typeInto(edit("TxtZj"), "1");
    typeInto(edit("TxtZc"), "2");
    typeInto(edit("TxtGs"), "5");
    // With diameter 1 and five piles: π × 0.5² × 2 × 5 = 7.854. The next field gives π × 0.5² × 10
    // × 5 ≈ 39.270, which is shown as 39.27, so trailing zeros are dropped.
    EXPECT_EQ(edit("TxtGzl")->text(), "7.854");
    EXPECT_EQ(edit("TxtFzl")->text(), "39.27");
    EXPECT_EQ(edit("TxytZktt")->text(), "");
    EXPECT_EQ(edit("TxtTtl")->text(), "0");
}

TEST_F(PegGui, OnlyTheFieldsResultsFollowItsKeys)
{
    typeInto(edit("TxtZj"), "2");
    typeInto(edit("TxtZksd"), "1");
    typeInto(edit("TxtZc"), "1");
    EXPECT_EQ(edit("TxtFzl")->text(), "3.142");
    EXPECT_EQ(edit("TxtGzl")->text(), "3.142");
    // The diameter changes without a key in its field (a mouse paste):
    // nothing follows until a key is released somewhere.
    edit("TxtZj")->setText("4");
    // setText sends no key events, so no key-release handler has run yet.
    EXPECT_EQ(edit("TxtFzl")->text(), "3.142");
    QTest::mouseClick(edit("TxtZc"), Qt::LeftButton);
    // Releasing End in the pile-length field recomputes only TxtGzl, now using the new diameter 4:
    // π × 2² × 1 = 12.566.
    QTest::keyClick(edit("TxtZc"), Qt::Key_End);
    EXPECT_EQ(edit("TxtGzl")->text(), "12.566");
    EXPECT_EQ(edit("TxtFzl")->text(), "3.142"); // stale: only 灌注量 follows the pile length
}

} // namespace
