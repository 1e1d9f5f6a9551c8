#include "cli/clirunner.h"
#include "platform/fontsubstitutions.h"
#include "platform/localname.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // Printing lays text out with real fonts, which takes a GUI application;
    // without a display it draws offscreen.
    bool printing = argc > 1 && std::strcmp(argv[1], "print") == 0;
    if (argc > 1 && std::strcmp(argv[1], "summary") == 0) {
        for (int i = 2; i < argc; ++i)
            printing = printing || QByteArray(argv[i]).toLower().endsWith(".pdf");
    }
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (printing)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    // The program's own name, so the per-user configuration is the window's.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvo工程量计算稿"));
    if (printing)
        tarvo::installFontSubstitutions();
    // Not app.arguments(): Qt turns bytes that are not UTF-8 into U+FFFD, and
    // a file name holding them could then be neither read nor written.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(tarvo::localname::decode(argv[i]));
    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return 2;
    const int code = tarvo::runCli(args, out, err);
    // Standard output is buffered: a full disk may show only now.
    if (!out.flush()) {
        err.write(QStringLiteral("tarvo-cli: 无法写入标准输出: %1\n").arg(out.errorString()).toUtf8());
        return 2;
    }
    // Everything is written and closed. Ending here skips the destructors:
    // the system takes the memory back at once, where freeing a large
    // sheet's million cells one by one would take a tenth of the run.
    err.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}
