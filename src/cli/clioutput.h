#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tarvo {

// A result that did not reach standard output in full (a full disk, a
// closed pipe) must not pass for success: runCli() turns this into a
// message and exit status 2.
struct OutputError {
    QString reason;
};

// Writes a command's result; throws OutputError when the device takes less.
inline void put(QIODevice &out, const QByteArray &bytes)
{
    if (out.write(bytes) != bytes.size())
        throw OutputError{out.errorString()};
}

inline void putLine(QIODevice &out, const QString &text)
{
    put(out, (text + u'\n').toUtf8());
}

} // namespace tarvo
