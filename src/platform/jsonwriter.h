#pragma once

#include <QByteArray>
#include <QStringView>

namespace tarvo {

// Appends JSON tokens to a byte array in UTF-8. The caller writes the
// punctuation itself with raw(); the writer only makes values safe: strings are
// escaped so that JsonReader gives back exactly the same QString, lone
// surrogates included (as "\uD800" escapes).
class JsonWriter
{
public:
    explicit JsonWriter(QByteArray &out) : mOut(out) {}

    void raw(const char *text) { mOut.append(text); }
    void raw(char c) { mOut.append(c); }
    void string(QStringView text);
    void integer(qint64 value);
    void boolean(bool value) { mOut.append(value ? "true" : "false"); }

private:
    // Makes room for `extra` more bytes, growing geometrically.
    char *reserveTail(qsizetype extra);

    QByteArray &mOut;
};

} // namespace tarvo
