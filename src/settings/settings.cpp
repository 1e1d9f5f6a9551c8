/*
 * Loads the program-wide settings record. loadSettings resets the target to defaults and, when the
 * file exists and loads, replaces it with readSettings. It then resolves FilePath to a usable
 * folder in every case. readColor lets an unreadable colour text keep its default instead of
 * failing the load.
 */
#include "settings/settings.h"

#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QFileInfo>

namespace tarvo {

namespace {

void readColor(const IniFile &ini, const QString &key, WinColor *color)
{
    // A colour picker left empty writes an empty text; that and any other
    // unreadable text keeps the colour it had.
    if (const std::optional<WinColor> read = WinColor::parse(ini.value(Settings::kColorSection, key)))
        *color = *read;
}

} // namespace

Settings &Settings::instance()
{
    // A function-local static, created on the first call and shared by every later caller.
    static Settings settings;
    return settings;
}

Settings readSettings(const IniFile &ini)
{
    const QString &sys = Settings::kSystemSection;
    Settings s;
    // Every key falls back to the value of the freshly constructed s, so missing keys keep the
    // struct defaults.
    s.saveTime = ini.integer(sys, QStringLiteral("SaveTime"), s.saveTime);
    s.saveHint = ini.integer(sys, QStringLiteral("SaveHint"), s.saveHint);
    s.dek = ini.value(sys, QStringLiteral("DEK"), s.dek);
    s.filePath = ini.value(sys, QStringLiteral("FilePath"), s.filePath);
    s.rowHigh = ini.integer(sys, QStringLiteral("RowHigh"), s.rowHigh);
    s.fontName = ini.value(sys, QStringLiteral("FontName"), s.fontName);
    s.fontSize = ini.integer(sys, QStringLiteral("FontSize"), s.fontSize);
    s.toolBarSign = ini.value(sys, QStringLiteral("ToolBarSign"), s.toolBarSign);
    s.printColor = ini.value(sys, QStringLiteral("PrintColor"), s.printColor);
    s.recalc = ini.value(sys, QStringLiteral("Recalc"), s.recalc);
    s.createBak = ini.integer(sys, QStringLiteral("CreateBak"), s.createBak);
    s.printRep = ini.integer(sys, QStringLiteral("PrintRep"), s.printRep);
    s.printDeh = ini.integer(sys, QStringLiteral("PrintDeh"), s.printDeh);
    // Read without a fallback and trimmed, so blanks around the address never reach the caller.
    s.feedbackUrl = ini.value(sys, QStringLiteral("FeedbackUrl")).trimmed();

    // Colours come from the Color section; each stays at its default unless WinColor::parse
    // accepts the text.
    readColor(ini, QStringLiteral("Variable"), &s.variable);
    readColor(ini, QStringLiteral("Amount"), &s.amount);
    readColor(ini, QStringLiteral("Chapter"), &s.chapter);
    readColor(ini, QStringLiteral("SUB"), &s.sub);
    readColor(ini, QStringLiteral("SUJ"), &s.suj);
    readColor(ini, QStringLiteral("SUN"), &s.sun);
    return s;
}

QString resolveFilePath(const QString &filePath, const ProgramFolder &folder)
{
    // Returns the stored path only when it names an existing directory; a file path or a vanished
    // folder yields the program folder.
    if (!filePath.isEmpty() && QFileInfo(filePath).isDir())
        return filePath;
    return folder.programFolder();
}

QString loadSettings(const QString &iniPath, const ProgramFolder &folder, Settings *settings)
{
    QString problem;
    *settings = Settings();
    if (QFileInfo::exists(iniPath)) {
        IniFile ini;
        // On a load failure the record stays at its defaults and the returned text explains why; a
        // missing file returns no text.
        if (ini.load(iniPath))
            *settings = readSettings(ini);
        else
            problem = ini.errorString() + QStringLiteral("\n程序将使用默认设置。");
    }
    // Applied after either outcome, so filePath always ends up as an existing folder or the
    // program folder.
    settings->filePath = resolveFilePath(settings->filePath, folder);
    return problem;
}

QString loadSettings(const ProgramFolder &folder)
{
    return loadSettings(folder.configFile(), folder, &Settings::instance());
}

} // namespace tarvo
