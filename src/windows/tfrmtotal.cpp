/*
 * Builds the direct-cost dialog around a SummaryTable whose toolbar and view fill it edge to edge.
 * It fills the table once from the active child's grid and keeps the rows that directcost::build
 * reports as invalid. With no child, build runs on an empty DataGrid and mInvalid stays empty.
 */
#include "windows/tfrmtotal.h"

#include "platform/datagrid.h"
#include "reports/directcost.h"
#include "widgets/gridview.h"
#include "windows/summarytable.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QToolBar>
#include <QVBoxLayout>

namespace tarvo {

TFrmTotal::TFrmTotal(const SummaryContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      mTable(new SummaryTable(this, context, summaryreport::Kind::DirectCost))
{
    setObjectName(QStringLiteral("FrmTotal"));
    setWindowTitle(directcost::kWindowCaption);
    resize(640, 480);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTable->toolBar());
    layout->addWidget(mTable->view());

    if (TFrmChild *child = context.child())
        mInvalid = directcost::build(child->sheet().grid(), mTable->grid(), context.status);
    else
        directcost::build(DataGrid(), mTable->grid());
}

} // namespace tarvo
