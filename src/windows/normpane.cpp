/*
 * Connects a QTreeWidget to a norm library. A load parses the file, fills the window's hidden grid
 * and builds the outline tree. A section node whose first child holds a number is filled with its
 * norms the first time it expands, and a search node kept first among the top-level items collects
 * fuzzy-find results. Double-click, a drop on the worksheet grid and Enter on a code in column 1
 * each hand node or editor text to normapply, which changes the worksheet. mLibrary points to a
 * const, shared library and is replaced only after a new file has parsed.
 */
#include "windows/normpane.h"

#include "settings/settings.h"
#include "norms/normapply.h"
#include "norms/normdefaults.h"
#include "windows/normfinddialog.h"
#include "norms/normlibrary.h"
#include "platform/datagrid.h"
#include "widgets/gridview.h"
#include "platform/prompter.h"
#include "platform/statussink.h"
#include "worksheet/worksheet.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace tarvo {

namespace {

constexpr int kIndent = 19;
// Applied to the delegate only once a tree is built; before that, items keep the style's own
// height.
constexpr int kItemHeight = 18;
// The progress bar moves every this many rows: setting it for each of
// 50 000 rows would cost more than the load itself.
constexpr int kProgressStep = 512;

// The search node is recognised only by this text in the first top-level item; see searchNode().
const QString kSearchTag = QStringLiteral("查找定额");

// Node pictures chosen at paint time: 2 without children, 0 collapsed,
// 1 expanded; and the item height of a loaded library.
class NormTreeDelegate : public QStyledItemDelegate
{
public:
    explicit NormTreeDelegate(QTreeWidget *tree) : QStyledItemDelegate(tree), mTree(tree)
    {
        QStyle *style = tree->style();
        mImages[0] = style->standardIcon(QStyle::SP_DirClosedIcon);
        mImages[1] = style->standardIcon(QStyle::SP_DirOpenIcon);
        mImages[2] = style->standardIcon(QStyle::SP_FileIcon);
    }
    void setItemHeight(int height) { mHeight = height; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // For example, a section with children that is collapsed gets image 0, and a norm leaf
        // gets image 2, whatever the item's own icon data.
        const int image = !index.model()->hasChildren(index) ? 2 : mTree->isExpanded(index) ? 1 : 0;
        option->icon = mImages[image];
        // Makes the view draw the icon even though items carry no icon data of their own.
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A height of 0 keeps the style's size hint.
        if (mHeight > 0)
            size.setHeight(mHeight);
        return size;
    }

private:
    QTreeWidget *mTree;
    QIcon mImages[3];
    int mHeight = 0;
};

// Selects all text in any visible QPlainTextEdit or QLineEdit child of the grid, so the rejected
// code can be typed over.
void selectEditorText(GridView *grid)
{
    for (auto *edit : grid->findChildren<QPlainTextEdit *>()) {
        if (edit->isVisible())
            edit->selectAll();
    }
    for (auto *edit : grid->findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            edit->selectAll();
    }
}

} // namespace

NormPane::NormPane(QTreeWidget *tree, Worksheet &sheet, DataGrid &normGrid, StatusSink *status,
                   QWidget *window)
    : QObject(window), mTree(tree), mSheet(sheet), mNormGrid(normGrid), mStatus(status), mWindow(window)
{
    setObjectName(QStringLiteral("NormLibraryPane"));
    // Nodes cannot be edited in place; they can only be dragged out, which is how dropOn()
    // receives them.
    mTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTree->setDragEnabled(true);
    mTree->setDragDropMode(QAbstractItemView::DragOnly);
    mTree->setIndentation(kIndent);
    mTree->setUniformRowHeights(true);
    mTree->setItemDelegate(new NormTreeDelegate(mTree));

    mMenu = new QMenu(mTree);
    mMenu->setObjectName(QStringLiteral("PopupMenuDe"));
    QAction *find = mMenu->addAction(QStringLiteral("模糊查找(&F)"), this, &NormPane::showFindDialog);
    find->setObjectName(QStringLiteral("PmenFindDe"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // Ctrl+T acts only while the focus is in the tree. Adding the action to the tree lets the
    // shortcut fire when the menu is closed.
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mTree->addAction(find);
    QAction *clear = mMenu->addAction(QStringLiteral("清除查找节点(&C)"), this, &NormPane::clearSearch);
    clear->setObjectName(QStringLiteral("PmenClearFind"));
    mMenu->addSeparator();
    QAction *expand = mMenu->addAction(QStringLiteral("全部展开(&E)"), this, &NormPane::expandAll);
    expand->setObjectName(QStringLiteral("PmenExpandAll"));
    QAction *collapse = mMenu->addAction(QStringLiteral("全部收缩(&S)"), this, &NormPane::collapseAll);
    collapse->setObjectName(QStringLiteral("PmenCollapseAll"));
    mTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { mMenu->popup(mTree->viewport()->mapToGlobal(pos)); });

    // Every expansion is passed on; TreeViewDeExpanding() decides whether a section needs filling.
    connect(mTree, &QTreeWidget::itemExpanded, this, &NormPane::TreeViewDeExpanding);
    connect(mTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { applyNode(item); });
}

NormPane::~NormPane() = default;

int NormPane::nodeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    // Counts ancestors, so a top-level item is 0 and a null item is also 0.
    for (const QTreeWidgetItem *p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

bool NormPane::loadLibrary(const QString &path, QString *error)
{
    if (path.isEmpty())
        return false;
    // Status panel 1 names the file while it loads and goes back to 就绪 on failure.
    if (mStatus)
        mStatus->setPanelText(1, QStringLiteral("正在加载") + path);
    QString reason;
    std::shared_ptr<const NormLibrary> library = NormLibrary::load(path, &reason);
    if (!library) {
        if (mStatus)
            mStatus->setPanelText(1, QStringLiteral("就绪"));
        if (error)
            *error = reason;
        return false;
    }
    // The old library is dropped only here, after the new one has parsed.
    mLibrary = std::move(library);
    // The hidden grid is filled before the tree is built from the same library.
    mLibrary->fillGrid(mNormGrid);
    buildTree();
    return true;
}

bool NormPane::openLibrary(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        Prompter::instance().information(QStringLiteral("定额库文件 %1 不存在").arg(path));
        return false;
    }
    // The file is read before anything changes, so a broken file leaves the
    // window's library as it was.
    QString reason;
    std::shared_ptr<const NormLibrary> library = NormLibrary::load(path, &reason);
    if (!library) {
        Prompter::instance().information(reason);
        return false;
    }
    Settings::instance().dek = path;
    // loadLibrary() appends top-level items, so the old tree is removed first.
    mTree->clear();
    return loadLibrary(path);
}

void NormPane::buildTree()
{
    const NormOutline &outline = mLibrary->outline();
    if (mStatus)
        mStatus->showProgress(std::max(mLibrary->rowCount() - 1, 0));
    mTree->setUpdatesEnabled(false);
    int nextProgress = 0;
    // Recursive builder: every child item is made before being added to its parent. Progress moves
    // only when a node's row reaches nextProgress, so node rows 0, 100 and 600 set the bar at 0
    // and 600.
    std::function<QTreeWidgetItem *(int)> make = [&](int index) {
        const OutlineNode &node = outline.nodes.at(index);
        if (mStatus && node.row >= nextProgress) {
            mStatus->setProgress(node.row);
            nextProgress = node.row + kProgressStep;
        }
        auto *item = new QTreeWidgetItem(QStringList{node.text});
        for (int child : node.children)
            item->addChild(make(child));
        return item;
    };
    QList<QTreeWidgetItem *> top;
    top.reserve(outline.topLevel.size());
    for (int index : outline.topLevel)
        top.append(make(index));
    mTree->addTopLevelItems(top);
    if (mStatus)
        mStatus->setProgress(std::max(mLibrary->rowCount() - 1, 0));
    // Only the first top-level node opens after a load.
    if (QTreeWidgetItem *first = mTree->topLevelItem(0))
        first->setExpanded(true);
    mTree->setUpdatesEnabled(true);
    // The cast relies on the delegate installed in the constructor; doItemsLayout() then lays rows
    // out at the new height.
    static_cast<NormTreeDelegate *>(mTree->itemDelegate())->setItemHeight(kItemHeight);
    mTree->doItemsLayout();
    if (mStatus)
        mStatus->hideProgress();
}

void NormPane::TreeViewDeExpanding(QTreeWidgetItem *item)
{
    // Only level-2 (section) nodes are filled. The first child's text, parsed as an int, is the
    // start passed to sectionRows(); a first child whose text does not parse leaves the section as
    // it is.
    if (nodeLevel(item) != 2 || item->childCount() == 0)
        return;
    bool isNumber = false;
    item->child(0)->text(0).toInt(&isNumber);
    if (isNumber)
        loadSection(item);
}

void NormPane::loadSection(QTreeWidgetItem *item)
{
    const int start = item->child(0)->text(0).toInt();
    // The children are removed even when no library is loaded, leaving the section empty.
    qDeleteAll(item->takeChildren());
    if (!mLibrary)
        return;
    // The earlier update state is restored, because expandAll() may already have turned updates
    // off around this call.
    const bool updates = mTree->updatesEnabled();
    mTree->setUpdatesEnabled(false);
    QList<QTreeWidgetItem *> norms;
    for (int row : mLibrary->sectionRows(start))
        norms.append(new QTreeWidgetItem(QStringList{mLibrary->itemText(row)}));
    item->addChildren(norms);
    mTree->setUpdatesEnabled(updates);
}

void NormPane::expandFully(QTreeWidgetItem *item, bool expand)
{
    // The parent expands before its children are walked, so a section is filled first and its new
    // norms are the children visited. On collapse, children close before their parent.
    if (expand)
        item->setExpanded(true); // loads a section before its children are walked
    for (int i = 0; i < item->childCount(); ++i)
        expandFully(item->child(i), expand);
    if (!expand)
        item->setExpanded(false);
}

void NormPane::expandAll()
{
    mTree->setUpdatesEnabled(false);
    for (int i = 0; i < mTree->topLevelItemCount(); ++i)
        expandFully(mTree->topLevelItem(i), true);
    mTree->setUpdatesEnabled(true);
}

void NormPane::collapseAll()
{
    mTree->setUpdatesEnabled(false);
    for (int i = 0; i < mTree->topLevelItemCount(); ++i)
        expandFully(mTree->topLevelItem(i), false);
    mTree->setUpdatesEnabled(true);
}

QTreeWidgetItem *NormPane::searchNode() const
{
    QTreeWidgetItem *first = mTree->topLevelItem(0);
    return first && first->text(0).contains(kSearchTag) ? first : nullptr;
}

void NormPane::showFindDialog()
{
    // Made once and deleted on close; the QPointer then reads null, so the next call builds a
    // fresh dialog.
    if (!mFindDialog) {
        mFindDialog = new NormFindDialog(mWindow);
        mFindDialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(mFindDialog, &NormFindDialog::findRequested, this, &NormPane::fuzzyFind);
    }
    mFindDialog->show();
    mFindDialog->raise();
    mFindDialog->activateWindow();
}

void NormPane::fuzzyFind(const QString &text)
{
    mTree->setUpdatesEnabled(false);
    // Only one search node exists at a time: the previous one and its results are deleted first.
    delete searchNode();
    // For 混凝土 with three hits, the node ends up reading 查找定额："混凝土" 共找到：3记录.
    auto *node = new QTreeWidgetItem(QStringList{kSearchTag + QStringLiteral("：\"") + text + u'"'});
    mTree->insertTopLevelItem(0, node);
    // With no library the bar has range 0 and the search node stays empty.
    const int rows = mLibrary ? mLibrary->rowCount() : 0;
    if (mStatus)
        mStatus->showProgress(std::max(rows - 1, 0));
    QList<QTreeWidgetItem *> found;
    if (mLibrary) {
        for (int row : mLibrary->findNames(text))
            found.append(new QTreeWidgetItem(QStringList{mLibrary->itemText(row)}));
    }
    node->addChildren(found);
    if (mStatus)
        mStatus->setProgress(std::max(rows - 1, 0));
    if (found.isEmpty())
        Prompter::instance().plainMessage(text + QStringLiteral("：没有找到？"));
    node->setText(0, node->text(0) + QStringLiteral(" 共找到：%1记录").arg(found.size()));
    node->setExpanded(true);
    mTree->setUpdatesEnabled(true);
    if (mStatus)
        mStatus->hideProgress();
    // Closing the dialog also deletes it, because of WA_DeleteOnClose.
    if (mFindDialog)
        mFindDialog->close();
}

void NormPane::clearSearch()
{
    if (QTreeWidgetItem *node = searchNode())
        delete node;
    else
        Prompter::instance().plainMessage(QStringLiteral("没有查找定额!"));
}

void NormPane::applyNode(QTreeWidgetItem *item)
{
    // The status text is set even when no item was hit.
    if (mStatus)
        mStatus->setPanelText(0, QStringLiteral("双击节点套定额"));
    if (!item)
        return;
    // The node's level and its text both go to normapply, which decides what a node at that level
    // applies.
    normapply::applyByDoubleClick(mSheet, nodeLevel(item), item->text(0));
}

bool NormPane::acceptsDrag(const QObject *source) const
{
    return source && source == mTree;
}

bool NormPane::dropOn(const QObject *source, int col, int row)
{
    if (mStatus)
        mStatus->setPanelText(0, QStringLiteral("拖拉节点套定额"));
    // Needs a current tree item and a cell with a non-negative column and row.
    if (!acceptsDrag(source) || !mTree->currentItem() || col < 0 || row < 0)
        return false;
    // Any result of 0 or more from applyByDrop is reported as a change.
    return normapply::applyByDrop(mSheet, col, row, mTree->currentItem()->text(0)) >= 0;
}

bool NormPane::editorKeyPressed(GridView *grid, int col, int row, QKeyEvent *event)
{
    Q_UNUSED(row);
    // Only Return or Enter in column 1 is looked at; any other key goes on to the grid.
    if (col != 1 || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
        return false;
    const normapply::LookupResult result =
        normapply::lookupCode(mSheet, mLibrary.get(), grid->editorText());
    // Any result other than NotFound lets the key go on, so the grid handles Enter as usual.
    if (result != normapply::LookupResult::NotFound)
        return false;
    selectEditorText(grid);
    return true;
}

void NormPane::TlBtnOpenClick()
{
    // The file dialog starts in the folder of the library currently stored in System/DEK.
    const QString start = QFileInfo(Settings::instance().dek).absolutePath();
    const QString path = QFileDialog::getOpenFileName(mWindow, QStringLiteral("打开定额库"), start,
                                                      QStringLiteral("定额库(*.DEK *.dek)"));
    if (!path.isEmpty())
        openLibrary(path);
}

void NormPane::TlBtnSaveClick()
{
    const QString dek = Settings::instance().dek;
    // Nothing happens when no library path is stored or the file has gone.
    if (dek.isEmpty() || !QFileInfo::exists(dek))
        return;
    const QString problem = normdefaults::storeDefaultLibrary(dek);
    // storeDefaultLibrary() returns an empty text on success; any other text is shown.
    if (!problem.isEmpty())
        Prompter::instance().information(problem);
}

} // namespace tarvo
