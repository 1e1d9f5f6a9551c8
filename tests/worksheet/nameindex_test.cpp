#include "worksheet/nameindex.h"

#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <gtest/gtest.h>

#include <QSet>

#include <random>

using namespace tarvo;

// An index built over a whole sheet answers as a scan of every row would:
// names longer than the eight code units the build sorts by first, names
// that share those units, the same name in many rows, Chinese names and a
// name holding a NUL all land in code-unit order.
TEST(NameIndex, BuiltIndexAnswersAsAScanWould)
{
    DataGrid grid;
    grid.setColCount(col::kVariable + 1);
    grid.setRowCount(600);
    std::mt19937 rng(4242);
    const QString units = QStringLiteral("ABb1_长") + QChar(u'\0');
    const QStringList stems{"", "Wall_len", "Wall_len", "Wall_lenA"};
    QSet<QString> written;
    for (int row = 1; row < grid.rowCount(); ++row) {
        QString name = stems.at(int(rng() % stems.size()));
        for (int k = int(rng() % 7); k > 0; --k)
            name += units.at(int(rng() % units.size()));
        grid.setText(col::kVariable, row, name);
        written.insert(name);
    }
    NameIndex index(grid);
    QSet<QString> asked;
    for (const QString &name : written) {
        for (qsizetype len = 1; len <= name.size(); ++len)
            asked.insert(name.left(len));
    }
    ASSERT_GT(asked.size(), 300);
    for (const QString &argument : asked) {
        QVector<int> exact;
        QVector<int> prefixed;
        for (int row = 1; row < grid.rowCount(); ++row) {
            const QString &name = grid.text(col::kVariable, row);
            if (name == argument)
                exact.append(row);
            if (name.startsWith(argument))
                prefixed.append(row);
        }
        ASSERT_EQ(index.exactRows(argument), exact) << argument.toStdString();
        ASSERT_EQ(index.prefixRows(argument), prefixed) << argument.toStdString();
    }
}
