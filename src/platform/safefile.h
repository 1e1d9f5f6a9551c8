#pragma once

#include <QByteArray>
#include <QString>

namespace tarvo {

// Every file the program writes (documents, backups, the INI file) goes
// through here. The bytes go to a temporary file in the target's folder; every
// write is checked (on a full disk a large write can come back short without
// an error, and committing then would leave a truncated file), the data is
// flushed to disk, the temporary file is renamed over the target and the
// folder is synced so the rename survives a power loss.
//
// Returns true when the target holds exactly `bytes`. On failure returns
// false, sets *error (when given) to a message naming the file, and the
// previous file, if any, is unchanged byte for byte. An existing target keeps
// its permissions, and its owner and group where the process may set them. A
// symbolic link is followed and the file it names replaced; links that go
// round in a loop, a folder and any target that is not a regular file (a
// device, a FIFO) are refused. Any name the file system holds can be written
// (see localname.h).
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Test seam: lets at most `bytes` more bytes through the writes of
// writeFileAtomically() and makes the rest come back short, as a full disk
// does; a negative value (the default) removes the limit.
void setWriteBudgetForTesting(qint64 bytes);

} // namespace tarvo
