/*
 * Routes the main window's editing commands to the worksheet window in front and keeps a
 * QUndoGroup set to that window's undo stack. The constructor looks up each command once by object
 * name and connects it. Each handler looks up the active child only when it is triggered, so a
 * command does nothing when no worksheet is in front. The find and replace dialogs are created on
 * first request and then reused, and their signals are forwarded to whichever worksheet is active
 * at that moment. followActiveWindow runs on each MDI activation and switches the undo group to
 * the new window's stack.
 */
#include "app/editcommandwiring.h"

#include "app/maincommands.h"
#include "app/tfrmmain.h"
#include "widgets/gridview.h"
#include "windows/childeditor.h"
#include "windows/findreplacedialog.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUndoGroup>
#include <QUndoStack>

namespace tarvo {

EditCommandWiring::EditCommandWiring(TFrmMain *main)
    : QObject(main), mMain(main), mUndoGroup(new QUndoGroup(this))
{
    setObjectName(QStringLiteral("EditCommandWiring"));
    // Connects a command to a ChildEditor member; the member is not bound to any window here but
    // is called on the editor of whichever child is active when the command is triggered.
    auto on = [this](const char *name, void (ChildEditor::*run)()) {
        QAction *action = mMain->command(QString::fromLatin1(name));
        Q_ASSERT(action);
        connect(action, &QAction::triggered, this,
                [this, run] { onActive([run](TFrmChild &child) { (child.editor()->*run)(); }); });
    };
    on("MenInsertRow", &ChildEditor::insertRows);
    on("MenNewRow", &ChildEditor::addRow);
    on("MenDelRow", &ChildEditor::deleteRows);
    on("MenClear", &ChildEditor::clear);
    on("MenEditCell", &ChildEditor::editCell);
    on("MenCut", &ChildEditor::cut);
    on("MenCopy", &ChildEditor::copy);
    on("MenPause", &ChildEditor::paste);
    on("MenAddSub", &ChildEditor::addSubtotal);
    on("BtnBold", &ChildEditor::bold);
    on("BtnItalic", &ChildEditor::italic);
    on("BtnFontColor", &ChildEditor::fontColor);
    on("BtnBgColor", &ChildEditor::backgroundColor);

    // Every symbol command calls insertSymbol with its own command name, so the name is what tells
    // the editor which symbol to insert.
    for (const char *name : {"MenXkhL", "MenXkhR", "MenXkh", "MenXkhS", "MenZkh", "MenZkhS", "MenPlus",
                             "MenSubj", "MenMul", "MenDiv", "MenM", "MenM2", "MenM3", "MenKg", "MenT"}) {
        const QString command = QString::fromLatin1(name);
        QAction *action = mMain->command(command);
        Q_ASSERT(action);
        connect(action, &QAction::triggered, this, [this, command] {
            // command is the outer lambda's own copy, and the inner lambda uses it only during
            // this synchronous call.
            onActive([&command](TFrmChild &child) { child.editor()->insertSymbol(command); });
        });
    }

    // Undo and redo: an open editor is committed first, so its typing is
    // the step that is undone.
    connect(mMain->command(QStringLiteral("MenUndo")), &QAction::triggered, this, [this] {
        onActive([](TFrmChild &child) {
            if (child.eGrid()->isEditing())
                child.eGrid()->commitEditor();
        });
        // The group acts on the stack that followActiveWindow made active; QUndoGroup does nothing
        // when there is no active stack.
        mUndoGroup->undo();
    });
    connect(mMain->command(QStringLiteral("MenRedo")), &QAction::triggered, this, [this] {
        onActive([](TFrmChild &child) {
            if (child.eGrid()->isEditing())
                child.eGrid()->commitEditor();
        });
        mUndoGroup->redo();
    });

    connect(mMain->command(QStringLiteral("MenFindText")), &QAction::triggered, this, [this] {
        if (!mMain->activeChild())
            return;
        FindReplaceDialog *dialog = findDialog();
        // The find text is cleared each time the Find dialog opens, while the replace dialog keeps
        // whatever text it had.
        dialog->setFindText(QString());
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    connect(mMain->command(QStringLiteral("MenReplace")), &QAction::triggered, this, [this] {
        if (!mMain->activeChild())
            return;
        FindReplaceDialog *dialog = replaceDialog();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });

    connect(mMain->mdiArea(), &QMdiArea::subWindowActivated, this,
            &EditCommandWiring::followActiveWindow);
}

template<typename Fn>
void EditCommandWiring::onActive(Fn fn)
{
    // When no worksheet is active, fn is not called.
    if (TFrmChild *child = mMain->activeChild())
        fn(*child);
}

void EditCommandWiring::followActiveWindow()
{
    TFrmChild *child = mMain->activeChild();
    if (!child) {
        // With no worksheet in front, undo and redo have no stack to act on.
        mUndoGroup->setActiveStack(nullptr);
        return;
    }
    QUndoStack *stack = child->sheet().history().stack();
    // A worksheet's stack joins the group the first time its window becomes active and then stays
    // in the group.
    if (!mUndoGroup->stacks().contains(stack))
        mUndoGroup->addStack(stack);
    mUndoGroup->setActiveStack(stack);
}

FindReplaceDialog *EditCommandWiring::findDialog()
{
    // mFind is a QPointer, so if the dialog has been deleted a new one is created with fresh
    // connections.
    if (!mFind) {
        mFind = new FindReplaceDialog(FindReplaceDialog::Mode::Find, mMain);
        connect(mFind, &FindReplaceDialog::findNextRequested, this, [this](const QString &text) {
            onActive([&text](TFrmChild &child) { child.editor()->findNext(text); });
        });
    }
    return mFind;
}

FindReplaceDialog *EditCommandWiring::replaceDialog()
{
    // Replace has its own dialog instance and its own connections, so find-next works from either
    // dialog.
    if (!mReplace) {
        mReplace = new FindReplaceDialog(FindReplaceDialog::Mode::Replace, mMain);
        connect(mReplace, &FindReplaceDialog::findNextRequested, this, [this](const QString &text) {
            onActive([&text](TFrmChild &child) { child.editor()->findNext(text); });
        });
        connect(mReplace, &FindReplaceDialog::replaceRequested, this,
                [this](const QString &text, const QString &replacement) {
                    onActive([&](TFrmChild &child) { child.editor()->replaceOne(text, replacement); });
                });
        connect(mReplace, &FindReplaceDialog::replaceAllRequested, this,
                [this](const QString &text, const QString &replacement) {
                    onActive([&](TFrmChild &child) { child.editor()->replaceAll(text, replacement); });
                });
    }
    return mReplace;
}

} // namespace tarvo
