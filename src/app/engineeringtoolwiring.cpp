/*
 * Connects four engineering-tool commands of the main window. Two hand openModal a factory that
 * builds a new dialog, and two hand openSingle one of the main window's single-window slots
 * together with a factory. Each handler passes a lambda, so no tool window is built before its
 * command is triggered.
 */
#include "app/engineeringtoolwiring.h"

#include "app/tfrmmain.h"
#include "app/toolwindows.h"
#include "windows/tfrmearthwork.h"
#include "windows/tfrmpeg.h"
#include "windows/tfrmscale.h"
#include "windows/tfrmsign.h"

#include <QAction>

namespace tarvo {

EngineeringToolWiring::EngineeringToolWiring(TFrmMain *main) : QObject(main)
{
    setObjectName(QStringLiteral("EngineeringToolWiring"));
    // run is a generic parameter, so each command can pass its own lambda type straight to
    // connect.
    const auto on = [this, main](const char *name, auto run) {
        QAction *action = main->command(QString::fromLatin1(name));
        Q_ASSERT(action);
        connect(action, &QAction::triggered, this, run);
    };
    on("MenEarthwork", [main] { openModal([main] { return new TFrmEarthwork(main); }); });
    on("MenPeg", [main] { openModal([main] { return new TFrmPeg(main); }); });
    // Top-level windows owned by the frame: they close with it.
    on("MenTheory", [main] {
        openSingle(main->singleWindow(TFrmMain::SingleWindow::Scale), [main] { return new TFrmScale(main); });
    });
    on("MenSign", [main] {
        openSingle(main->singleWindow(TFrmMain::SingleWindow::Sign),
                   [main] { return new TFrmSign([main] { return main->activeChild(); }, main); });
    });
}

} // namespace tarvo
