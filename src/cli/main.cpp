#include "cli/clirunner.h"
#include "platform/localname.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    return code;
}
