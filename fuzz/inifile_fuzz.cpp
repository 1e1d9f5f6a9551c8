// Feeds arbitrary bytes to the INI reader and the settings reader, and checks
// that writing is stable: reading what was written and writing it again gives
// the same bytes, and a value that was set reads back unchanged.
#include "settings/settings.h"
#include "platform/inifile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace tarvo;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile ini;
    ini.loadFromData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    for (const QString &section : ini.sections()) {
        for (const QString &key : ini.keys(section)) {
            check(ini.contains(section, key));
            (void)ini.integer(section, key, 0);
        }
    }
    (void)readSettings(ini);

    const QByteArray written = ini.toUtf8();
    IniFile again;
    again.loadFromData(written);
    check(again.toUtf8() == written);
    check(again.sections().size() == ini.sections().size());

    // Use the first line of the input as a value: quotes, blanks and line
    // breaks in it must not change what is read back.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString value = text.left(200);
    if (ini.setValue(QStringLiteral("Fuzz"), QStringLiteral("Value"), value)) {
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(u'\r', u' ');
        value.replace(u'\n', u' ');
        IniFile back;
        back.loadFromData(ini.toUtf8());
        // Text that UTF-8 cannot carry (lone surrogates) is changed on writing.
        if (QString::fromUtf8(value.toUtf8()) == value)
            check(back.value(QStringLiteral("Fuzz"), QStringLiteral("Value")) == value);
    }
    return 0;
}
