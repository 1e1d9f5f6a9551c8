#pragma once

#include <QList>
#include <QPointer>

class QAction;
class QWidget;

namespace tarvo {

// Enables the document commands (the ones that need a worksheet) exactly
// while at least one worksheet window is open, and disables them otherwise.
// Holds the commands weakly: an action or widget that is gone is skipped.
class CommandEnabler
{
public:
    CommandEnabler() = default;
    CommandEnabler(const QList<QAction *> &actions, const QList<QWidget *> &widgets);

    // True when the document commands are to be enabled. `closing` counts the
    // windows among `openWindows` that are about to close: a close query
    // refreshes the commands while its own window still counts.
    static bool enabledFor(int openWindows, int closing = 0);

    // Applies the rule; returns the state it set.
    bool apply(int openWindows, int closing = 0) const;

private:
    QList<QPointer<QAction>> mActions;
    QList<QPointer<QWidget>> mWidgets;
};

} // namespace tarvo
