#include "norms/normdefaults.h"

#include "settings/settings.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QFileInfo>

namespace tarvo::normdefaults {

namespace {
QString &storedConfigFile()
{
    static QString path;
    return path;
}
} // namespace

QString sampleLibraryPath(const ProgramFolder &folder)
{
    return folder.programFolder() + QStringLiteral("data/示例定额库.DEK");
}

void initialise(const ProgramFolder &folder, Settings &settings)
{
    setConfigFile(folder.configFile());
    if (!settings.dek.isEmpty())
        return;
    // The configuration file soon exists for other reasons (the recent-file
    // list is stored when the program closes); only a DEK entry of the
    // user's own, even an empty one, replaces the sample.
    IniFile ini;
    if (ini.load(folder.configFile()) && ini.contains(Settings::kSystemSection, QStringLiteral("DEK")))
        return;
    const QString sample = sampleLibraryPath(folder);
    if (QFileInfo::exists(sample))
        settings.dek = sample;
}

QString configFile()
{
    return storedConfigFile();
}

void setConfigFile(const QString &path)
{
    storedConfigFile() = path;
}

QString storeDefaultLibrary(const QString &libraryPath)
{
    const QString path = configFile();
    if (path.isEmpty())
        return QStringLiteral("没有配置文件，无法保存默认定额库");
    IniFile ini;
    if (QFileInfo::exists(path) && !ini.load(path))
        return ini.errorString();
    ini.setValue(QStringLiteral("System"), QStringLiteral("DEK"), libraryPath);
    if (!ini.save(path))
        return ini.errorString();
    return QString();
}

} // namespace tarvo::normdefaults
