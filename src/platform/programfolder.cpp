/*
 * Normalises both folder paths and decides once, at construction, whether the per-user folder
 * replaces the program folder; every path getter builds on that choice.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvo {

namespace {

QString withSlash(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    // Separators and redundant parts are normalised before the trailing slash is added, so the
    // comparison in the constructor sees both folders in one form. An empty path stays empty.
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (!clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

} // namespace

ProgramFolder::ProgramFolder(const QString &programFolder, const QString &userDataFolder)
    : mProgram(withSlash(programFolder)), mUserData(withSlash(userDataFolder))
{
    // The user folder is chosen only when it is set, differs from the program folder, and the
    // program folder cannot be written.
    mUsesUserData = !mUserData.isEmpty() && mUserData != mProgram && !isWritableFolder(mProgram);
}

ProgramFolder ProgramFolder::fromApplication()
{
    return ProgramFolder(QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QStringList ProgramFolder::formulaDatCandidates() const
{
    // The file that is written comes first. Each folder's copy is added after it only if that path
    // is not already listed.
    QStringList files{formulaDatFile()};
    for (const QString &folder : {mProgram, mUserData}) {
        if (!folder.isEmpty() && !files.contains(folder + kFormulaFileName))
            files.append(folder + kFormulaFileName);
    }
    return files;
}

bool ProgramFolder::makeDataFolder() const
{
    return QDir().mkpath(dataFolder());
}

bool ProgramFolder::isWritableFolder(const QString &folder)
{
    // QFileInfo asks the system (access()), which also knows read-only mounts.
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace tarvo
