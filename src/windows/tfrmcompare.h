#pragma once

#include "widgets/gridviewhooks.h"

#include <QDialog>

namespace tarvo {

class DataGrid;
class GridView;
struct SheetDiff;

// "比较工程量": the rows added, removed, changed and moved between two
// versions of a worksheet, and the items whose totals changed, as a
// read-only table. Non-modal; several comparisons may stay open side by side.
class TFrmCompare : public QDialog, private GridViewHooks
{
    Q_OBJECT
public:
    TFrmCompare(const SheetDiff &diff, const QString &before, const QString &after, QWidget *parent = nullptr);
    ~TFrmCompare() override;

    // Opens a comparison window (deleted when closed) and returns it.
    static TFrmCompare *showFor(const SheetDiff &diff, const QString &before, const QString &after,
                                QWidget *parent);

    DataGrid *table() const { return mTable; }
    GridView *view() const { return mView; }

private:
    bool cellCanEdit(int, int) override { return false; }
    void commitCellText(int, int, const QString &) override {}

    DataGrid *mTable;
    GridView *mView;
};

} // namespace tarvo
