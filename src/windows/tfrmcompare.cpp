#include "windows/tfrmcompare.h"

#include "platform/datagrid.h"
#include "reports/comparetable.h"
#include "widgets/gridview.h"
#include "worksheet/sheetdiff.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo {

TFrmCompare::TFrmCompare(const SheetDiff &diff, const QString &before, const QString &after, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmCompare"));
    setWindowTitle(QStringLiteral("比较工程量"));
    resize(900, 520);
    auto *layout = new QVBoxLayout(this);
    int added = 0, removed = 0, changed = 0;
    for (const RowChange &c : diff.changes)
        ++(c.kind == RowChange::Added ? added : c.kind == RowChange::Removed ? removed : changed);
    auto *caption = new QLabel(QStringLiteral("原：%1    新：%2    增加 %3 行，删除 %4 行，修改或移动 %5 行")
                                   .arg(before, after)
                                   .arg(added)
                                   .arg(removed)
                                   .arg(changed),
                               this);
    caption->setObjectName(QStringLiteral("CompareCaption"));
    layout->addWidget(caption);

    mTable = new DataGrid(this);
    mTable->setObjectName(QStringLiteral("CompareGrid"));
    comparetable::build(diff, *mTable);
    mView = new GridView(this);
    mView->setObjectName(QStringLiteral("CompareView"));
    mView->setAccessibleName(QStringLiteral("比较结果"));
    mView->setGrid(mTable);
    mView->setHooks(this);
    layout->addWidget(mView, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("退出(&X)"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("BtnExit"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TFrmCompare::~TFrmCompare()
{
    mView->setHooks(nullptr);
}

TFrmCompare *TFrmCompare::showFor(const SheetDiff &diff, const QString &before, const QString &after,
                                  QWidget *parent)
{
    auto *window = new TFrmCompare(diff, before, after, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace tarvo
