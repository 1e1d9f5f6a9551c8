#pragma once

#include "windows/summarycontext.h"

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace tarvo {

class DataGrid;
class GridView;
class ReadOnlyGridHooks;

// The variable list "变量列表": every variable name of the active worksheet
// with its count and the sum of its quantities, computed once when the
// window is made. "插入(&I)" inserts a row "sum(NAME)" for the list's current
// row into the worksheet in front at that moment; with no worksheet open or
// no row in the list it does nothing. Not modal, stays on top, fixed size.
class TFrmVarSum : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmVarSum(const SummaryContext &context, QWidget *parent = nullptr);
    ~TFrmVarSum() override;

    DataGrid &list() { return *mList; }
    GridView *eGridVar() const { return mEGridVar; }

    void BtnInsertClick();

private:
    SummaryContext mContext;
    DataGrid *mList;
    GridView *mEGridVar;
    ReadOnlyGridHooks *mHooks;
};

} // namespace tarvo
