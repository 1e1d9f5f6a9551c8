/*
 * Checks WinColor, a 32-bit colour value that either holds blue, green and red bytes or, with a
 * marker in the top byte, names a system colour index. toColor converts to QColor and resolves
 * system colours through a palette. text and parse round-trip the "$" form used in the settings
 * file.
 */
#include "settings/wincolor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tarvo;

TEST(WinColor, NumbersAreBlueGreenRed)
{
    // Read from the low end, the bytes are red, green and blue, so 0x0066CCFF is red FF, green CC
    // and blue 66.
    const WinColor sun(0x0066CCFF);
    EXPECT_EQ(sun.toColor(), QColor(0xFF, 0xCC, 0x66));
    EXPECT_EQ(WinColor(0x0000FF00).toColor(), QColor(Qt::green));
    EXPECT_EQ(WinColor::rgb(0x12, 0x34, 0x56).value(), 0x00563412u);
    EXPECT_EQ(WinColor::fromColor(QColor(0x12, 0x34, 0x56)), WinColor(0x00563412));
    EXPECT_FALSE(sun.isSystem());
}

TEST(WinColor, TextIsDollarAndEightUpperCaseDigitsAndReadsBack)
{
    // Includes zero, a short value and a system colour to show that text pads to eight digits and
    // parses back to the same value.
    for (quint32 v : {0x0u, 0xFFu, 0x0066CCFFu, 0x00ABCDEFu, 0xFF000018u}) {
        const QString text = WinColor(v).text();
        EXPECT_EQ(text.size(), 9);
        EXPECT_TRUE(text.startsWith('$'));
        EXPECT_EQ(text, text.toUpper());
        EXPECT_EQ(WinColor::parse(text), WinColor(v)) << text.toStdString();
    }
    EXPECT_EQ(WinColor(0x0066CCFF).text(), "$0066CCFF");
    EXPECT_EQ(WinColor::system(WinColor::InfoBk).text(), "$FF000018");
}

TEST(WinColor, SystemColoursFollowThePalette)
{
    QPalette palette;
    // Four distinct marks make a wrong palette role show up as a mismatch. InfoBk reads
    // ToolTipBase, Window reads Base, BtnFace reads Button and AppWorkspace reads Dark.
    const QColor marks[] = {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9), QColor(10, 11, 12)};
    palette.setColor(QPalette::ToolTipBase, marks[0]);
    palette.setColor(QPalette::Base, marks[1]);
    palette.setColor(QPalette::Button, marks[2]);
    palette.setColor(QPalette::Dark, marks[3]);
    const struct {
        int index;
        QColor color;
    } cases[] = {{WinColor::InfoBk, marks[0]}, {WinColor::Window, marks[1]},
                 {WinColor::BtnFace, marks[2]}, {WinColor::AppWorkspace, marks[3]}};
    for (const auto &c : cases) {
        const WinColor color = WinColor::system(c.index);
        EXPECT_TRUE(color.isSystem());
        EXPECT_EQ(color.systemIndex(), c.index);
        EXPECT_EQ(color.toColor(palette), c.color) << c.index;
    }
    // A system colour written by an older program version.
    EXPECT_EQ(WinColor(0x80000018).toColor(palette), marks[0]);
    // RGB colours ignore the palette.
    EXPECT_EQ(WinColor(0x000000FF).toColor(palette), QColor(Qt::red));
}

TEST(WinColor, WithoutAnApplicationSystemColoursAreWindowsStandardOnes)
{
    // Relies on the test binary creating no QCoreApplication, so fixed standard colours are used
    // instead of a palette. An index with no entry gives black.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(WinColor::system(WinColor::InfoBk).toColor(), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(WinColor::system(WinColor::Window).toColor(), QColor(Qt::white));
    EXPECT_EQ(WinColor::system(WinColor::BtnFace).toColor(), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(WinColor(0xFF000019).toColor(), QColor(Qt::black)); // no such index
}
