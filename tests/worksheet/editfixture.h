#pragma once

#include "settings/settings.h"
#include "platform/prompter.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

namespace tarvo::testing {

// A new worksheet (51 rows, the system columns) with scripted answers to
// every question.
class EditFixture : public ::testing::Test
{
protected:
    EditFixture()
    {
        mSheet.applyNewContent();
        mSheet.onShown();
        mSheet.setModified(false);
    }

    DataGrid &grid() { return mSheet.grid(); }
    const QString &text(int col, int row) { return mSheet.grid().text(col, row); }

    // Every text of the grid, row by row: what undo must restore.
    QVector<QStringList> snapshot() const
    {
        QVector<QStringList> rows;
        const DataGrid &g = mSheet.grid();
        for (int row = 0; row < g.rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < g.colCount(); ++col)
                cells.append(g.text(col, row));
            rows.append(cells);
        }
        return rows;
    }

    // Writes a row as a user would type it: formulas evaluate.
    void typeRow(int row, const QString &code, const QString &place, const QString &formula)
    {
        grid().setText(col::kCode, row, code);
        grid().setText(col::kPlace, row, place);
        grid().setText(col::kFormula, row, formula);
    }

    Settings mSettings;
    Worksheet mSheet{mSettings};
    ScriptedPrompter mPrompter{PromptAnswer::No};
    PrompterScope mScope{mPrompter};
};

} // namespace tarvo::testing
