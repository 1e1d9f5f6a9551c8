#pragma once

#include "app/recentfiles.h"
#include "platform/programfolder.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;

namespace tarvo {

class TFrmChild;
class TFrmMain;
struct Settings;

// The worksheet documents on disk: open (dialog, recent-file list, command
// line), the four saves (Save, Save As, the auto-save's quick save, the save
// of the close query), backup copies in "备份" and the recent-file list of the
// 文件 menu.
//
// Dialogs go through FileChooser and messages through Prompter. Every write
// goes through the safe writer: a failed save shows a message naming the
// file, leaves the previous file as it was, and the window stays open and
// modified. A file that cannot be loaded opens no window.
class DocumentFiles : public QObject
{
    Q_OBJECT
public:
    static inline const QString kOpenFilter = QStringLiteral("Tarvo工程量计算稿文件(*.Fac)|*.Fac");
    static inline const QString kChildFilter = QStringLiteral("工程量计算稿文件(*.Fac)|*.Fac");
    static inline const QString kSuffix = QStringLiteral("Fac");
    static inline const QString kAlreadyOpenText =
        QStringLiteral("此文件当前已打开,已为你激活此文件的窗口");
    static inline const QString kUntitledPrefix = QStringLiteral("未命名文件");

    // main: the frame whose windows are the documents; folder: where the
    // configuration file and the backups live. Both must outlive this object.
    DocumentFiles(TFrmMain &main, const ProgramFolder &folder, Settings &settings);

    RecentFiles &recentFiles() { return mRecent; }
    // The 文件 menu entries of the list, in list order.
    QList<QAction *> recentActions() const { return mRecentActions; }

    // Reads the list from the configuration file (when the main window is
    // created); a missing or unreadable file gives an empty list.
    void loadRecentFiles();
    // Writes the list into the configuration file (when the main window
    // closes). Returns false and shows a message naming the file on failure.
    bool storeRecentFiles();

    // MenOpen: the open dialog in FilePath. Returns the new window, or null.
    TFrmChild *open();
    // A recent-file entry: a missing file is reported and keeps its entry.
    TFrmChild *openRecent(const QString &path);
    // The start-up argument: opened when it names an existing file; errors
    // are shown in a plain box and start-up goes on.
    TFrmChild *openCommandLine(const QString &argument);

    // MenSave, MenSaveAs, the auto-save. True when the document was written.
    bool save(TFrmChild &child);
    bool saveAs(TFrmChild &child);
    bool quickSave(TFrmChild &child);

    // Asked before a worksheet window closes: true when it may close. Unsaved
    // work is kept unless the user chose No; a save the user cancelled or
    // that failed keeps the window open.
    bool closeQuery(TFrmChild &child);

    // The copy "<name>~" in the backup folder, when CreateBak is 1; failures
    // are ignored.
    void makeBackup(const QString &path);
    QString backupPath(const QString &path) const;

    // True when a window caption names an existing file (a saved document).
    static bool captionNamesFile(const QString &caption);
    static QString closeQuestion(const QString &caption);
    static QString missingFileText(const QString &path);

    // The length of the progress sweep after loading and saving (200 ms).
    void setProgressSweepMilliseconds(int milliseconds) { mSweepMs = milliseconds; }

private:
    TFrmChild *findWindow(const QString &caption) const;
    TFrmChild *openPath(const QString &path);
    bool writeSheet(TFrmChild &child, const QString &path);
    void addRecent(const QString &path);
    void rebuildRecentMenu();
    QString defaultFolder() const;
    void sweep();

    TFrmMain &mMain;
    ProgramFolder mFolder;
    Settings &mSettings;
    RecentFiles mRecent;
    QList<QAction *> mRecentActions;
    int mSweepMs = 200;
};

} // namespace tarvo
