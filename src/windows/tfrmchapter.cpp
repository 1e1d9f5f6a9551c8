/*
 * Lists the chapter titles of the worksheet in front and jumps to a chapter on double-click. The
 * list is filled once, on the first show, from chapterindex::titles, so later edits to the
 * worksheet do not appear in it. A double-click looks the title up again with
 * chapterindex::findRow in the current grid; no row numbers are stored with the items.
 */
#include "windows/tfrmchapter.h"

#include "reports/chapterindex.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "windows/tfrmchild.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvo {

namespace {

// A fixed item height, applied by style sheet together with uniform row heights.
constexpr int kRowHeight = 18;

} // namespace

TFrmChapter::TFrmChapter(const SummaryContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      mContext(context),
      mTreeViewIndex(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("FrmChapter"));
    setWindowTitle(chapterindex::kWindowCaption);
    resize(345, 420);
    move(622, 77);
    mTreeViewIndex->setObjectName(QStringLiteral("TreeViewIndex"));
    mTreeViewIndex->setHeaderHidden(true);
    // Every item is top level and has no children, so no branch decoration or indent is needed.
    mTreeViewIndex->setRootIsDecorated(false);
    mTreeViewIndex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTreeViewIndex->setUniformRowHeights(true);
    mTreeViewIndex->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(kRowHeight));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTreeViewIndex);
    connect(mTreeViewIndex, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { TreeViewIndexDblClick(item); });
}

void TFrmChapter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // mFilled keeps a later show, after a hide, from rebuilding the list.
    if (!mFilled) {
        mFilled = true;
        FormShow();
    }
}

void TFrmChapter::FormShow()
{
    // Cleared first; with no worksheet in front the list stays empty.
    mTreeViewIndex->clear();
    TFrmChild *child = mContext.child();
    if (!child)
        return;
    // A node's icon changes when it is selected.
    QIcon icon;
    icon.addPixmap(style()->standardPixmap(QStyle::SP_FileIcon), QIcon::Normal);
    icon.addPixmap(style()->standardPixmap(QStyle::SP_ArrowRight), QIcon::Selected);
    QList<QTreeWidgetItem *> items;
    // One item per title, in the order titles returns them.
    for (const QString &title : chapterindex::titles(child->sheet().grid())) {
        auto *item = new QTreeWidgetItem(QStringList{title});
        item->setIcon(0, icon);
        items.append(item);
    }
    mTreeViewIndex->addTopLevelItems(items);
}

void TFrmChapter::TreeViewIndexDblClick(QTreeWidgetItem *item)
{
    TFrmChild *child = mContext.child();
    if (!item || !child)
        return;
    const int row = chapterindex::findRow(child->sheet().grid(), item->text(0));
    // A negative row means the title is no longer in the grid, for example a chapter renamed after
    // the snapshot.
    if (row < 0)
        return;
    GridView *view = child->eGrid();
    view->setCurrentCell(col::kName, row);
    // The row above the chapter becomes the top row (the title row when the
    // chapter is the first row).
    const QModelIndex top = view->gridModel()->indexOf(col::kName, std::max(1, row - 1));
    // A chapter at row 10 puts row 9 at the top. Chapters at rows 1 and 2 both put row 1 at the
    // top.
    view->scrollTo(top, QAbstractItemView::PositionAtTop);
}

} // namespace tarvo
