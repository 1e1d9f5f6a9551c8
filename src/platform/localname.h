#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tarvo {

// File names as the file system holds them: bytes, usually UTF-8 but not
// always (a name copied from an old Latin-1 disk). Qt decodes names as UTF-8
// and turns every invalid byte into U+FFFD, so such a file could be neither
// opened nor written under its own name. These two functions round-trip any
// byte string: valid UTF-8 decodes as usual, and each byte that is not part
// of a valid sequence becomes the lone surrogate U+DC00 + byte, which no valid
// UTF-8 name can produce.
namespace localname {

QString decode(QByteArrayView bytes);
QByteArray encode(const QString &name);

} // namespace localname
} // namespace tarvo
