#pragma once

#include <QObject>
#include <QPointer>

class QUndoGroup;

namespace tarvo {

class FindReplaceDialog;
class TFrmMain;
class TFrmChild;

// Connects the main window's editing commands (编辑 menu, TBarOrd buttons,
// the symbol menu and TBarSign, bold/italic/colours) to the worksheet window
// in front, and keeps one undo group over the worksheets' undo stacks so
// 撤消/重做 follow the active worksheet. Owns the non-modal find and replace
// dialogs, which act on whichever worksheet is active when a button is
// pressed. Created once by the main window, as its child.
class EditCommandWiring : public QObject
{
    Q_OBJECT
public:
    explicit EditCommandWiring(TFrmMain *main);

    QUndoGroup *undoGroup() const { return mUndoGroup; }
    FindReplaceDialog *findDialog();
    FindReplaceDialog *replaceDialog();

private:
    void followActiveWindow();
    // Runs fn on the active worksheet window, if there is one.
    template<typename Fn>
    void onActive(Fn fn);

    TFrmMain *mMain;
    QUndoGroup *mUndoGroup;
    QPointer<FindReplaceDialog> mFind;
    QPointer<FindReplaceDialog> mReplace;
};

} // namespace tarvo
