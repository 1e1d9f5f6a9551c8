#include "app/printcommandwiring.h"

#include "app/tfrmmain.h"
#include "windows/childprinter.h"
#include "windows/tfrmchild.h"

#include <QAction>

namespace tarvo {

// Connects three menu commands, by name, to a ChildPrinter member of the active worksheet window.
// With no active window, a trigger does nothing.
PrintCommandWiring::PrintCommandWiring(TFrmMain *main) : QObject(main)
{
    setObjectName(QStringLiteral("PrintCommandWiring"));
    auto on = [this, main](const char *name, void (ChildPrinter::*run)()) {
        QAction *action = main->command(QString::fromLatin1(name));
        // Q_ASSERT flags a missing command name in debug builds only.
        Q_ASSERT(action);
        connect(action, &QAction::triggered, this, [main, run] {
            if (TFrmChild *child = main->activeChild())
                (child->printer()->*run)();
        });
    };
    on("MenPreview", &ChildPrinter::preview);
    on("MenPrint", &ChildPrinter::print);
    on("MenPageSet", &ChildPrinter::pageSetup);
}

} // namespace tarvo
