#pragma once

#include "windows/summarycontext.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace tarvo {

// The chapter index "章节索引": the chapter titles of the worksheet in front
// when the window first shows (a snapshot). A double-click on a title moves
// that worksheet's view so the chapter row is the second visible row and
// makes its item name current; a title no longer found does nothing. Not
// modal, stays on top.
class TFrmChapter : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmChapter(const SummaryContext &context, QWidget *parent = nullptr);

    QTreeWidget *treeViewIndex() const { return mTreeViewIndex; }
    void TreeViewIndexDblClick(QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    SummaryContext mContext;
    QTreeWidget *mTreeViewIndex;
    bool mFilled = false;
};

} // namespace tarvo
