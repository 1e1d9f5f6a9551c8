#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QKeyEvent;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tarvo {

class DataGrid;
class GridView;
class NormFindDialog;
class NormLibrary;
class StatusSink;
class Worksheet;

// The norm-library pane of one worksheet window: loads a library into the
// window's hidden grid and its outline into the tree, fills sections on first
// expansion, and applies norms to the worksheet by double-click, drop and
// code. The pane does not own the tree, the hidden grid or the worksheet;
// they belong to the window, which outlives the pane.
//
// The parsed library is shared between windows that load the same unchanged
// file; each window still has its own tree and hidden grid.
class NormPane : public QObject
{
    Q_OBJECT
public:
    NormPane(QTreeWidget *tree, Worksheet &sheet, DataGrid &normGrid, StatusSink *status,
             QWidget *window);
    ~NormPane() override;

    // Loads the library at path into an empty tree. An empty path does
    // nothing. A file that is missing or cannot be read as a library returns
    // false with the reason, naming the file, in *error, puts "就绪" back in
    // the status bar and changes nothing else.
    bool loadLibrary(const QString &path, QString *error = nullptr);
    // Another library into this window: on success the path becomes
    // System/DEK in memory and replaces the tree; a failure is shown in a
    // message naming the file and the previous library stays.
    bool openLibrary(const QString &path);
    const NormLibrary *library() const { return mLibrary.get(); }

    // 0 library, 1 chapter (or the search node), 2 section, 3 norm.
    static int nodeLevel(const QTreeWidgetItem *item);

    // 全部展开 / 全部收缩: every top-level node, fully (sections load).
    void expandAll();
    void collapseAll();
    // 模糊查找 with the given text, and 清除查找节点.
    void fuzzyFind(const QString &text);
    void clearSearch();
    void showFindDialog();

    // A double-click on a tree node.
    void applyNode(QTreeWidgetItem *item);
    // A drag over the worksheet grid is accepted only from this tree.
    bool acceptsDrag(const QObject *source) const;
    // A drop of the tree's selected node on cell (col, row); returns true when
    // the worksheet changed.
    bool dropOn(const QObject *source, int col, int row);
    // A key in the worksheet grid's editor on (col, row): Enter in column 1
    // looks the code up. Returns true when the key is consumed (the code was
    // not found: the editor stays open with the code selected).
    bool editorKeyPressed(GridView *grid, int col, int row, QKeyEvent *event);

    // The pane's tool buttons.
    void TlBtnOpenClick();
    void TlBtnSaveClick();

    QMenu *contextMenu() const { return mMenu; }

private:
    void TreeViewDeExpanding(QTreeWidgetItem *item);
    void loadSection(QTreeWidgetItem *item);
    void expandFully(QTreeWidgetItem *item, bool expand);
    void buildTree();
    QTreeWidgetItem *searchNode() const;

    QTreeWidget *mTree;
    Worksheet &mSheet;
    DataGrid &mNormGrid;
    StatusSink *mStatus;
    QWidget *mWindow;
    QMenu *mMenu;
    QPointer<NormFindDialog> mFindDialog;
    std::shared_ptr<const NormLibrary> mLibrary;
};

} // namespace tarvo
