/*
 * Runs runCli in-process with two write-only in-memory buffers standing in for stdout and stderr.
 * It returns the exit code, stdout as raw bytes, and stderr decoded as UTF-8.
 */
#pragma once

// Runs tarvo-cli in-process and collects what it wrote.

#include "cli/clirunner.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvo::test {

struct CliOutcome {
    int code = 0;
    QByteArray out;
    QString err;
};

inline CliOutcome runCliArgs(const QStringList &args)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CliOutcome run;
    run.code = runCli(args, out, err);
    run.out = out.data();
    run.err = QString::fromUtf8(err.data());
    return run;
}

} // namespace tarvo::test
