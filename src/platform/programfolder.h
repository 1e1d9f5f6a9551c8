#pragma once

#include <QString>
#include <QStringList>

namespace tarvo {

// Where the files that live beside the program are found: the configuration
// file "BrindoConfig.ini", the backup folder "备份" and "Formula.dat".
//
// The program folder is the folder of the executable. When it is not
// writable (an installed copy), the per-user data folder takes its place for
// the configuration file and the backups; "Formula.dat" is looked up in both,
// the folder that is written to first. Writability is decided once, when the
// object is made, so the paths stay the same for the whole run.
//
// All folder paths end with "/".
class ProgramFolder
{
public:
    static inline const QString kConfigFileName = QStringLiteral("BrindoConfig.ini");
    static inline const QString kBackupFolderName = QStringLiteral("备份");
    static inline const QString kFormulaFileName = QStringLiteral("Formula.dat");

    // programFolder: the executable's folder; userDataFolder: the per-user
    // folder used when programFolder is not writable (when empty, the program
    // folder is used regardless).
    explicit ProgramFolder(const QString &programFolder, const QString &userDataFolder = QString());
    // The running program's folder and QStandardPaths::AppDataLocation; needs
    // the QCoreApplication, with its organisation and application names set.
    static ProgramFolder fromApplication();

    QString programFolder() const { return mProgram; }
    QString userDataFolder() const { return mUserData; }
    // True when the per-user folder stands in for the program folder.
    bool usesUserDataFolder() const { return mUsesUserData; }
    // The folder that receives the configuration file and the backups.
    QString dataFolder() const { return mUsesUserData ? mUserData : mProgram; }

    QString configFile() const { return dataFolder() + kConfigFileName; }
    QString backupFolder() const { return dataFolder() + kBackupFolderName + u'/'; }
    // Where Formula.dat is written.
    QString formulaDatFile() const { return dataFolder() + kFormulaFileName; }
    // Where Formula.dat is looked for, in order; no duplicates.
    QStringList formulaDatCandidates() const;

    // Creates the data folder when it does not exist yet (before a first write
    // into the per-user folder). Returns false when it cannot be created.
    bool makeDataFolder() const;

    static bool isWritableFolder(const QString &folder);

private:
    QString mProgram;
    QString mUserData;
    bool mUsesUserData = false;
};

} // namespace tarvo
