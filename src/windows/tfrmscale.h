#pragma once

#include "tools/handbooktable.h"

#include <QWidget>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvo {

class SpannedHeaderView;

// The engineering handbook "Tarvo五金手册": a tree of topics and, for the
// chosen topic, its read-out table with a formula hint. A single-instance
// tool window that stays above the program's other windows. "计算(&S)" is
// enabled on the plate and common-section topics, whose market-price column
// the user fills in; it then computes each such row's unit price as weight ×
// market price.
class TFrmScale : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmScale(QWidget *parent = nullptr);

    // The table shown, or nullopt while the root (or nothing) is selected.
    const std::optional<HandbookTable> &shownTable() const { return mTable; }

private:
    void TreeView1Change(QTreeWidgetItem *item);
    void showTable(const HandbookTable &table);
    void BtnSumClick();

    QTreeWidget *mTreeView1;
    QTableWidget *mAsgrid;
    SpannedHeaderView *mHeader;
    QLabel *mLblgs;
    QPushButton *mBtnSum;
    QPushButton *mBtnExit;
    QGroupBox *mGroupBox1;
    std::optional<HandbookTable> mTable;
};

} // namespace tarvo
