/*
 * Tests the default state and modified flag of a new worksheet, and the row colours it takes from
 * the settings.
 */
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(Worksheet, NewWorksheetCountsAsModifiedBecauseItsLayoutChangedWidths)
{
    Settings settings;
    Worksheet sheet(settings);
    // Construction alone leaves the flag clear; applyNewContent and onShown set it.
    EXPECT_FALSE(sheet.isModified());
    EXPECT_EQ(sheet.grid().defaultRowHeight(), 19);
    sheet.applyNewContent();
    sheet.onShown();
    EXPECT_TRUE(sheet.isModified());
    EXPECT_EQ(sheet.numberFormat(), "0.######");
    EXPECT_EQ(sheet.documentInfo().reportTitle, "工程量计算表");
    // The variable-name list starts out holding only "0".
    EXPECT_EQ(sheet.varNames(), QStringList{"0"});

    sheet.setModified(false);
    sheet.grid().setRowHeight(3, 30);
    EXPECT_TRUE(sheet.isModified()) << "any row-height change marks the document";
}

TEST(Worksheet, RowColoursFollowTheSettingsAndSpareColumnZero)
{
    Settings settings;
    settings.chapter = WinColor::rgb(1, 2, 3);
    settings.sun = WinColor::rgb(4, 5, 6);
    settings.sub = WinColor::rgb(7, 8, 9);
    Worksheet sheet(settings);
    sheet.applyNewContent();
    DataGrid &g = sheet.grid();
    const QColor stored(Qt::magenta);

    // A "*" in the code column gives the row the chapter colour, except in the kNumber column,
    // which keeps its stored colour.
    g.setText(col::kCode, 2, "*");
    EXPECT_EQ(sheet.cellColor(col::kFormula, 2, stored), QColor(1, 2, 3));
    EXPECT_EQ(sheet.cellColor(col::kNumber, 2, stored), stored);
    // "SUN" in the system column applies the sun colour.
    g.setText(col::kSystem, 2, "SUN");
    EXPECT_EQ(sheet.cellColor(col::kAmount, 2, stored), QColor(4, 5, 6));
    // A "!" code applies the sub colour.
    g.setText(col::kCode, 3, "!");
    EXPECT_EQ(sheet.cellColor(col::kName, 3, stored), QColor(7, 8, 9));
    EXPECT_EQ(sheet.cellColor(col::kName, 4, stored), stored) << "a plain row keeps its stored colours";
    // Row 0 keeps its stored colour even when settings colours are set.
    EXPECT_EQ(sheet.cellColor(col::kName, 0, stored), stored) << "the title row is not a data row";
}
