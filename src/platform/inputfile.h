#pragma once

#include <QByteArray>
#include <QString>

namespace tarvo {

// Reading a whole file that came from outside: named on a command line, in a
// setting or picked in a dialog. Names go through localname, so any name the
// file system holds can be read.
//
// Only a regular file is read. A folder, FIFO, socket or device is refused at
// once (the file is opened without waiting, so a FIFO with no writer cannot
// stall the program). The size is checked against maxBytes before anything
// is read, and the buffer is sized to what the file holds; a file that grows
// past maxBytes while it is read is refused too. Memory running out is a
// refusal like any other, never an abort.
//
// On failure returns false with the reason, without the file's name (callers
// name it in their own message), in *reason; *bytes is then unchanged.
namespace inputfile {

bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason);

// "1 GiB", "256 MiB": a limit as a message shows it.
QString sizeText(qint64 bytes);

} // namespace inputfile
} // namespace tarvo
