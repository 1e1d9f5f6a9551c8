#pragma once

// Helpers shared by the Excel tests: the fixture workbooks written by other
// programs and a small sheet with a bit of everything.

#include "excel/excelsheet.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace tarvo::test {

inline QString excelData(const QString &name)
{
    return QStringLiteral(TARVO_TEST_DATA "/excel/") + name;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a program to completion; empty output when it is missing or fails.
inline QByteArray runTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000)) {
        if (exitCode)
            *exitCode = -1;
        return QByteArray();
    }
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

inline bool haveProgram(const QString &path)
{
    return QFile::exists(path);
}

} // namespace tarvo::test
