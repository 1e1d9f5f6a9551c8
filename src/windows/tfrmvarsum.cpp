/*
 * Builds the variable list window: a one-tab page holding a GridView over its own DataGrid, with
 * Insert and Close buttons below. The list is filled once in the constructor from the worksheet in
 * front, taken from the SummaryContext, or only set up when there is none. Insert asks the context
 * again at click time, so it targets whichever worksheet is in front then, and passes the list's
 * current row to variablelist::insertSumRow.
 */
#include "windows/tfrmvarsum.h"

#include "platform/datagrid.h"
#include "reports/variablelist.h"
#include "widgets/gridview.h"
#include "windows/readonlygridhooks.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvo {

TFrmVarSum::TFrmVarSum(const SummaryContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint),
      mContext(context),
      mList(new DataGrid(this)),
      mEGridVar(nullptr),
      mHooks(new ReadOnlyGridHooks)
{
    setObjectName(QStringLiteral("FrmVarSum"));
    setWindowTitle(variablelist::kWindowCaption);
    setFixedSize(487, 395);

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto *page = new QWidget(pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(page, QStringLiteral("变量汇总"));
    mEGridVar = new GridView(page);
    mEGridVar->setObjectName(QStringLiteral("EGridVar"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->addWidget(mEGridVar);

    auto *insert = new QPushButton(QStringLiteral("插入(&I)"), this);
    insert->setObjectName(QStringLiteral("BtnInsert"));
    auto *close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(insert, &QPushButton::clicked, this, &TFrmVarSum::BtnInsertClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(insert);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    // With no worksheet in front the list only gets its set-up, so Insert finds no worksheet to
    // write to.
    if (TFrmChild *child = mContext.child())
        variablelist::build(child->sheet().grid(), *mList);
    else
        variablelist::setUp(*mList);
    // Name, count and sum stand out in the tooltip colour.
    const QColor tip = QApplication::palette().color(QPalette::ToolTipBase);
    // Every column from kVariable through kSum inclusive is tinted, so this range depends on those
    // constants being in column order.
    for (int col = variablelist::kVariable; col <= variablelist::kSum; ++col) {
        CellStyle style = mList->columnStyle(col);
        style.background = tip;
        mList->setColumnStyle(col, style);
    }
    // The hooks are attached before the grid, and the destructor takes both away again in the
    // reverse order.
    mEGridVar->setHooks(mHooks);
    mEGridVar->setGrid(mList);
}

TFrmVarSum::~TFrmVarSum()
{
    // The view is detached from the grid and the hooks before the hooks are deleted, so the view
    // never keeps a pointer to freed hooks.
    mEGridVar->setGrid(nullptr);
    mEGridVar->setHooks(nullptr);
    delete mHooks;
}

void TFrmVarSum::BtnInsertClick()
{
    TFrmChild *child = mContext.child();
    if (!child)
        return;
    GridView *grid = child->eGrid();
    // A cell still being edited in the worksheet is committed first, so its typed text is already
    // in the sheet when the sum row goes in.
    if (grid->isEditing())
        grid->commitEditor();
    variablelist::insertSumRow(child->sheet(), grid->selectionRect(), *mList,
                               mEGridVar->currentCell().y());
}

} // namespace tarvo
