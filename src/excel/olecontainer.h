#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tarvo::excel::ole {

// The OLE2 compound file that holds an .xls workbook, through libgsf.

// True when the bytes start with the compound-file signature.
bool hasSignature(QByteArrayView bytes);

// Reads the stream `name` (a top-level entry) of the compound file in
// `bytes`. A stream longer than the file itself cannot be genuine (no sector
// is stored twice) and is refused before anything is allocated. On failure
// returns false with the reason in *reason (without a file name).
bool readStream(QByteArrayView bytes, const char *name, QByteArray *stream, QString *reason);

// True when the compound file holds a top-level entry `name`.
bool hasStream(QByteArrayView bytes, const char *name);

// A compound file holding the one stream `name` with `stream` as content.
bool writeSingleStream(const char *name, const QByteArray &stream, QByteArray *file, QString *reason);

} // namespace tarvo::excel::ole
