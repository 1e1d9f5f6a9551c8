#include "app/dialogfilechooser.h"
#include "platform/fontsubstitutions.h"
#include "platform/localname.h"
#include "app/tfrmmain.h"
#include "widgets/toolicons.h"
#include "windows/tfrmsplash.h"
#include "widgets/messageboxprompter.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"

#include <QApplication>

#include <memory>

// Starts the application. It installs the message-box prompter and the dialog file chooser, shows
// the splash until its timer ends, builds the main window, passes it a file given on the command
// line and runs the event loop.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvo工程量计算稿"));
    QApplication::setApplicationVersion(QStringLiteral("2.25"));
    QApplication::setWindowIcon(tarvo::toolIcon(tarvo::ToolIcon::Properties));
    tarvo::installFontSubstitutions();

    // Both scopes are declared before frmMain, so they are destroyed after it and stay installed
    // for the whole event loop.
    tarvo::MessageBoxPrompter prompter;
    tarvo::PrompterScope prompterScope(prompter);
    tarvo::DialogFileChooser chooser;
    tarvo::FileChooserScope chooserScope(chooser);

    auto splash = std::make_unique<tarvo::TFrmSplash>();
    splash->show();
    splash->waitForTimer();

    tarvo::TFrmMain frmMain(tarvo::ProgramFolder::fromApplication());
    frmMain.setShellFolders(tarvo::XdgFolders::forCurrentUser());
    if (argc > 1)
        frmMain.setCommandLineFile(tarvo::localname::decode(argv[1]));
    // The splash goes away only after the main window is built, just before it is shown.
    splash.reset();
    frmMain.showMaximized();
    return app.exec();
}
