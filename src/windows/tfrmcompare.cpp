/*
 * Builds a non-modal window for a worksheet comparison. The constructor counts the diff's changes
 * by kind for a caption, lets comparetable::build fill the SummaryTable's grid, and stacks the
 * table's tool bar, the caption and its view. showFor creates one, shows it and returns it; the
 * window deletes itself when closed.
 */
#include "windows/tfrmcompare.h"

#include "platform/datagrid.h"
#include "reports/comparetable.h"
#include "widgets/gridview.h"
#include "windows/summarytable.h"
#include "worksheet/sheetdiff.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvo {

TFrmCompare::TFrmCompare(const SheetDiff &diff, const QString &before, const QString &after,
                         const SummaryContext &context, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmCompare"));
    setWindowTitle(QStringLiteral("比较工程量"));
    resize(900, 520);
    mTable = new SummaryTable(this, context, summaryreport::Kind::Comparison);
    int added = 0, removed = 0, changed = 0;
    // Anything neither Added nor Removed counts as changed, so moved rows go into the third count.
    for (const RowChange &c : diff.changes)
        ++(c.kind == RowChange::Added ? added : c.kind == RowChange::Removed ? removed : changed);
    // arg(before, after) fills %1 and %2 in one call; the three counts then take %3, %4 and %5 in
    // order.
    auto *caption = new QLabel(QStringLiteral("原：%1    新：%2    增加 %3 行，删除 %4 行，修改或移动 %5 行")
                                   .arg(before, after)
                                   .arg(added)
                                   .arg(removed)
                                   .arg(changed),
                               this);
    caption->setObjectName(QStringLiteral("CompareCaption"));
    comparetable::build(diff, mTable->grid());
    mTable->view()->setAccessibleName(QStringLiteral("比较结果"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(mTable->toolBar());
    layout->addWidget(caption);
    layout->addWidget(mTable->view(), 1);
}

DataGrid *TFrmCompare::table() const
{
    return &mTable->grid();
}

TFrmCompare *TFrmCompare::showFor(const SheetDiff &diff, const QString &before, const QString &after,
                                  const SummaryContext &context, QWidget *parent)
{
    auto *window = new TFrmCompare(diff, before, after, context, parent);
    // Once the user closes the window it is deleted, so callers must not keep the returned pointer
    // past that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace tarvo
