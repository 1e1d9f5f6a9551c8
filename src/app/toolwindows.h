#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace tarvo {

// The two ways the main window opens a tool window.

// Modal: `create` makes a new dialog (nullptr: nothing happens), it runs
// modally and is destroyed when it returns, also if it deleted itself.
// Returns the dialog's result (Rejected when none was made).
template <typename Create>
int openModal(Create create)
{
    QPointer<QDialog> dialog = create();
    if (!dialog)
        return QDialog::Rejected;
    const int result = dialog->exec();
    delete dialog.data();
    return result;
}

// Single instance: one slot per window kind. When the slot holds a window it
// is brought back (restored from minimised or maximised, raised, activated);
// otherwise `create` makes it, the slot keeps it and it is shown without
// blocking. The window deletes itself when closed, which empties the slot.
template <typename W, typename Create>
W *openSingle(QPointer<W> &slot, Create create)
{
    if (slot) {
        slot->showNormal();
        slot->raise();
        // A palette that never takes the focus is only brought back.
        if (!(slot->windowFlags() & Qt::WindowDoesNotAcceptFocus))
            slot->activateWindow();
        return slot.data();
    }
    W *window = create();
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    slot = window;
    window->show();
    return window;
}

} // namespace tarvo
