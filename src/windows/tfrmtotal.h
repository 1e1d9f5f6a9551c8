#pragma once

#include "windows/summarycontext.h"

#include <QDialog>
#include <QVector>

namespace tarvo {

class SummaryTable;

// The direct-cost analysis "直接费剖析": the priced rows and chapter headings
// of the active worksheet with their grand total, computed once when the
// window is made. Shown modally, stays on top.
class TFrmTotal : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTotal(const SummaryContext &context, QWidget *parent = nullptr);

    SummaryTable *table() const { return mTable; }
    // Result rows whose total price was not a number (counted as 0, in red).
    const QVector<int> &invalidRows() const { return mInvalid; }

private:
    SummaryTable *mTable;
    QVector<int> mInvalid;
};

} // namespace tarvo
