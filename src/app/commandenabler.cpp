/*
 * Enables or disables a fixed set of actions and widgets together, depending on whether at least
 * one window stays open once those closing are left out. QPointer lets apply skip any action or
 * widget deleted since construction.
 */
#include "app/commandenabler.h"

#include <QAction>
#include <QWidget>

namespace tarvo {

CommandEnabler::CommandEnabler(const QList<QAction *> &actions, const QList<QWidget *> &widgets)
{
    for (QAction *a : actions)
        mActions.append(a);
    for (QWidget *w : widgets)
        mWidgets.append(w);
}

bool CommandEnabler::enabledFor(int openWindows, int closing)
{
    // Three open with one closing gives 2, so enabled; one open with one closing gives 0, so
    // disabled.
    return openWindows - closing >= 1;
}

bool CommandEnabler::apply(int openWindows, int closing) const
{
    const bool enabled = enabledFor(openWindows, closing);
    for (const QPointer<QAction> &a : mActions) {
        if (a)
            a->setEnabled(enabled);
    }
    for (const QPointer<QWidget> &w : mWidgets) {
        if (w)
            w->setEnabled(enabled);
    }
    return enabled;
}

} // namespace tarvo
