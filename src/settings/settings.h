#pragma once

#include "settings/wincolor.h"

#include <QString>

namespace tarvo {

class IniFile;
class ProgramFolder;

// The user settings of the whole program, filled from the sections "System"
// and "Color" of BrindoConfig.ini at start-up and changed field by field by
// the options dialog and the norm-library toolbar. Everyone else only reads
// the fields, when needed; there is no change notification.
//
// The "1"/"0" switches of the file stay texts and are compared as texts: the
// helper functions give their meaning.
struct Settings {
    static inline const QString kSystemSection = QStringLiteral("System");
    static inline const QString kColorSection = QStringLiteral("Color");

    // Section System.
    int saveTime = 0;                        // SaveTime: auto-save minutes, <= 0 none
    int saveHint = 0;                        // SaveHint: 1 asks before an auto-save
    QString dek;                             // DEK: default norm library, full path
    QString filePath;                        // FilePath: start folder of open/save dialogs
    int rowHigh = 19;                        // RowHigh: row height in pixels
    QString fontName = QStringLiteral("宋体"); // FontName
    int fontSize = 9;                        // FontSize: points
    QString toolBarSign = QStringLiteral("1"); // ToolBarSign
    QString printColor = QStringLiteral("0");  // PrintColor
    QString recalc = QStringLiteral("1");      // Recalc
    int createBak = 0;                       // CreateBak: 1 writes backup copies
    int printRep = 0;                        // PrintRep: 1 prints "×" and "÷"
    int printDeh = 0;                        // PrintDeh: 1 leaves rows without norm code out
    QString feedbackUrl;                     // FeedbackUrl: where feedback is posted; empty: nowhere

    // Section Color: cell backgrounds.
    WinColor variable = kDefaultVariable; // Variable: non-empty cells of column 4
    WinColor amount = kDefaultAmount;     // Amount: evaluated quantity cells
    WinColor chapter = kDefaultChapter;   // Chapter: chapter rows ("*")
    WinColor sub = kDefaultSub;           // SUB: rows marked "SUB" and summary lines
    WinColor suj = kDefaultSuj;           // SUJ: rows marked "SUJ"
    WinColor sun = kDefaultSun;           // SUN: rows marked "SUN"

    static constexpr WinColor kDefaultVariable{0x0000FF00}; // lime
    static constexpr WinColor kDefaultAmount{0x0000FFFF};   // yellow
    static constexpr WinColor kDefaultChapter{0x00FFFF00};  // aqua
    static constexpr WinColor kDefaultSub{0x0000FF00};      // lime
    static constexpr WinColor kDefaultSuj{0xFF000018};      // tooltip background
    static constexpr WinColor kDefaultSun{0x0066CCFF};      // light orange

    // Only "0" hides the symbol toolbar at start-up.
    bool symbolToolbarVisible() const { return toolBarSign != QLatin1String("0"); }
    // Only "0" prints without row colours.
    bool printRowColors() const { return printColor != QLatin1String("0"); }
    // Only "1" recalculates before printing and before the first save.
    bool recalcBeforePrint() const { return recalc == QLatin1String("1"); }
    bool autoSave() const { return saveTime > 0; }
    bool askBeforeAutoSave() const { return saveHint == 1; }
    bool createBackups() const { return createBak == 1; }
    bool printOperatorSigns() const { return printRep == 1; }
    bool printOnlyNormRows() const { return printDeh == 1; }

    // The record of the running program.
    static Settings &instance();
};

// Reads the settings from an INI file's contents; missing keys, non-numeric
// integers and unreadable colour texts keep their defaults. FilePath is left
// as read (see resolveFilePath).
Settings readSettings(const IniFile &ini);

// FilePath when it names an existing folder, else the program folder.
QString resolveFilePath(const QString &filePath, const ProgramFolder &folder);

// Start-up: fills Settings::instance() from the folder's configuration file.
// A missing file gives the defaults and is not created. A file that exists but
// cannot be read also gives the defaults; the returned text (empty when all
// is well) names the file and says why, for the caller to show.
QString loadSettings(const ProgramFolder &folder);
// The same for a given file and program folder; the result goes to *settings.
QString loadSettings(const QString &iniPath, const ProgramFolder &folder, Settings *settings);

} // namespace tarvo
