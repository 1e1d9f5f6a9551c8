/*
 * Shows the classified summary in a top-level window and rebuilds it whenever a grouping radio
 * button is clicked. The radios are added to the SummaryTable's toolbar after a separator. ByName
 * starts checked, and the constructor builds that grouping once. regroup re-reads the child from
 * the table's context on every call, so it follows the worksheet window then in front.
 */
#include "windows/tfrmtotalsort.h"

#include "platform/datagrid.h"
#include "widgets/gridview.h"
#include "windows/summarytable.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvo {

using classifiedsummary::Grouping;

TFrmTotalSort::TFrmTotalSort(const SummaryContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      mTable(new SummaryTable(this, context, summaryreport::Kind::Classified))
{
    setObjectName(QStringLiteral("FrmTotalSort"));
    setWindowTitle(classifiedsummary::kWindowCaption);
    resize(640, 480);

    auto *group = new QButtonGroup(this);
    const struct {
        const char *name;
        Grouping grouping;
    } radios[] = {{"RBtnName", Grouping::ByName},
                  {"RBtnPlace", Grouping::ByLocation},
                  {"RBtnCode", Grouping::ByCode}};
    mTable->toolBar()->addSeparator();
    for (const auto &r : radios) {
        auto *radio = new QRadioButton(classifiedsummary::groupingCaption(r.grouping), this);
        radio->setObjectName(QString::fromLatin1(r.name));
        radio->setChecked(r.grouping == Grouping::ByName);
        // Each button's id is the integer value of its Grouping, so the idClicked handler casts
        // the id straight back to a Grouping.
        group->addButton(radio, int(r.grouping));
        mTable->toolBar()->addWidget(radio);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { regroup(Grouping(id)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTable->toolBar());
    layout->addWidget(mTable->view());

    regroup(Grouping::ByName);
}

void TFrmTotalSort::regroup(Grouping grouping)
{
    mGrouping = grouping;
    const SummaryContext &context = mTable->context();
    if (TFrmChild *child = context.child())
        classifiedsummary::build(child->sheet().grid(), grouping, mTable->grid(), context.status);
    else
        classifiedsummary::setUp(mTable->grid());
}

} // namespace tarvo
