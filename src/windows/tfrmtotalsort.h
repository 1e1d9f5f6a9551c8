#pragma once

#include "reports/classifiedsummary.h"
#include "windows/summarycontext.h"

#include <QWidget>

class QRadioButton;

namespace tarvo {

class SummaryTable;

// The classified summary window "分类汇总": the active worksheet's quantities
// totalled by item name (at first), location or norm code, chosen by three
// radio buttons on the tool bar. Not modal, stays on top. A snapshot: it is
// computed when the window is made and at each choice of grouping, from the
// worksheet window in front at that moment (none: an empty table).
class TFrmTotalSort : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmTotalSort(const SummaryContext &context, QWidget *parent = nullptr);

    SummaryTable *table() const { return mTable; }
    classifiedsummary::Grouping grouping() const { return mGrouping; }
    // Rebuilds the table for `grouping` from the active worksheet.
    void regroup(classifiedsummary::Grouping grouping);

private:
    SummaryTable *mTable;
    classifiedsummary::Grouping mGrouping = classifiedsummary::Grouping::ByName;
};

} // namespace tarvo
