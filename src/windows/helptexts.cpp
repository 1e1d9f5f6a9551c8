#include "windows/helptexts.h"

#include <QFile>

namespace tarvo {

QStringList helpPageLines(HelpPage page)
{
    static const char *const kFiles[] = {":/help/help.txt", ":/help/rules.txt", ":/help/updates.txt"};
    QFile file(QString::fromLatin1(kFiles[int(page)]));
    // Built in: it cannot be missing unless the program was built wrong.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace tarvo
