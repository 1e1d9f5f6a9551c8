// Opening tool windows: single-instance and modal.

#include "guitestenv.h"

#include "app/toolwindows.h"

#include <QTest>
#include <QTimer>

namespace tarvo::test {
namespace {

TEST(ToolWindows, SingleInstanceIsRestoredNotDuplicated)
{
    guiApp();
    // QPointer clears itself when its widget is destroyed, so the slot tells whether a window
    // still exists.
    QPointer<QWidget> slot;
    int made = 0;
    auto create = [&made] {
        ++made;
        return new QWidget;
    };
    QWidget *first = openSingle(slot, create);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(slot.data(), first);

    first->showMinimized();
    ASSERT_TRUE(first->isMinimized());
    // A second call must hand back the same widget, restored from minimised, without calling
    // create again.
    EXPECT_EQ(openSingle(slot, create), first);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(first->isMinimized());

    first->close(); // deletes itself and so empties the slot
    // The deletion is posted, so it has to be delivered before the slot can read as empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(slot.isNull());
    QWidget *again = openSingle(slot, create);
    EXPECT_EQ(made, 2);
    delete again;
}

TEST(ToolWindows, ModalWindowIsDestroyedAfterItReturns)
{
    guiApp();
    QPointer<QDialog> made;
    const int result = openModal([&made] {
        auto *dialog = new QDialog;
        made = dialog;
        // Accepting on a zero-delay timer ends the dialog from inside its own event loop.
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The dialog is gone once openModal returns.
    EXPECT_TRUE(made.isNull());

    // A dialog that deletes itself on close is not deleted twice.
    openModal([] {
        auto *dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return dialog;
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A factory that returns null gives Rejected.
    EXPECT_EQ(openModal([] { return static_cast<QDialog *>(nullptr); }), QDialog::Rejected);
}

} // namespace
} // namespace tarvo::test
