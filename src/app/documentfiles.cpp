/*
 * Handles the main frame's worksheet documents on disk: opening from a dialog, the recent-file
 * list or the command line; the four kinds of save; backup copies; and the recent-file entries of
 * the 文件 menu. An open first creates a worksheet window and then loads into it, closing the window
 * again when the load fails. A window's title is its file path once the document is saved, so
 * captionNamesFile on the title decides between writing in place and asking for a name. Successful
 * opens add the path to the recent list, and each change to the list rebuilds its menu entries.
 */
#include "app/documentfiles.h"

#include "platform/localname.h"

#include "app/filechooser.h"
#include "app/maincommands.h"
#include "app/printercheck.h"
#include "settings/settings.h"
#include "app/tfrmmain.h"
#include "worksheet/recalc.h"
#include "widgets/gridview.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/safefile.h"
#include "worksheet/sheetfile.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>

namespace tarvo {

DocumentFiles::DocumentFiles(TFrmMain &main, const ProgramFolder &folder, Settings &settings)
    : QObject(&main), mMain(main), mFolder(folder), mSettings(settings)
{
}

bool DocumentFiles::captionNamesFile(const QString &caption)
{
    // A never-saved worksheet is "未命名文件N"; a file of that name in the
    // working folder must not turn it into a saved one.
    static const QRegularExpression untitled(QStringLiteral("^未命名文件\\d+$"));
    if (caption.isEmpty() || untitled.match(caption).hasMatch())
        return false;
    // A relative caption is resolved against the current working folder, and a folder with that
    // name does not count as a saved document.
    const QFileInfo info(caption);
    return info.exists() && !info.isDir();
}

QString DocumentFiles::closeQuestion(const QString &caption)
{
    return QStringLiteral("Tarvo工程量计算稿文件：\n\n%1\n\n内容已被更改,在关闭前保存此文件吗?").arg(caption);
}

QString DocumentFiles::missingFileText(const QString &path)
{
    return QStringLiteral("文件：%1\n\n不存存，请检查文件路径是否正确。").arg(path);
}

QString DocumentFiles::defaultFolder() const
{
    // The configured FilePath, resolved against the program folder, is where the open dialog and
    // the first save start.
    return resolveFilePath(mSettings.filePath, mFolder);
}

void DocumentFiles::sweep()
{
    // A sweep length of zero or less turns the sweep off.
    if (mSweepMs > 0)
        mMain.progressSweep(mSweepMs);
}

// ---- recent-file list -------------------------------------------------------

void DocumentFiles::loadRecentFiles()
{
    IniFile ini;
    // The load is tried only when the file exists; a missing file and a failed load both leave an
    // empty list.
    if (QFileInfo::exists(mFolder.configFile()) && ini.load(mFolder.configFile()))
        mRecent.load(ini);
    else
        mRecent = RecentFiles();
    // The menu is rebuilt in both cases, so entries left from an earlier list are removed.
    rebuildRecentMenu();
}

bool DocumentFiles::storeRecentFiles()
{
    // An empty list leaves the configuration file untouched and counts as success, so an empty
    // list never erases entries that are already stored.
    if (mRecent.size() == 0)
        return true;
    const QString path = mFolder.configFile();
    IniFile ini;
    // The file holds the user's settings: one that cannot be read is not
    // replaced by a file holding only the list.
    bool ok = !QFileInfo::exists(path) || ini.load(path);
    if (ok) {
        mRecent.store(ini);
        // The data folder is created first; when that fails, the save is skipped and ok stays
        // false.
        ok = mFolder.makeDataFolder() && ini.save(path);
    }
    if (!ok) {
        // Uses the IniFile's own error text when there is one; otherwise a generic message names
        // the file with native separators.
        const QString reason = ini.errorString().isEmpty()
                                   ? QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path))
                                   : ini.errorString();
        Prompter::instance().information(reason);
    }
    return ok;
}

void DocumentFiles::addRecent(const QString &path)
{
    mRecent.add(path);
    rebuildRecentMenu();
}

void DocumentFiles::rebuildRecentMenu()
{
    // Deleting the old actions also removes them from the menu, so each rebuild leaves exactly one
    // entry per list item.
    qDeleteAll(mRecentActions);
    mRecentActions.clear();
    MainCommands *commands = mMain.commands();
    QMenu *menu = commands ? commands->menu(QStringLiteral("MenItemFile")) : nullptr;
    // Without the command set or the 文件 menu, the list is kept but no entries are shown, and
    // mRecentActions stays empty.
    if (!menu)
        return;
    for (int i = 0; i < mRecent.size(); ++i) {
        auto *action = new QAction(mRecent.caption(i), menu);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i));
        // The path is the caption without its number, read when clicked.
        connect(action, &QAction::triggered, this,
                [this, action] { openRecent(RecentFiles::pathOfCaption(action->text())); });
        // Each entry is inserted before the same recentFilesEnd marker, so the entries keep list
        // order directly above it.
        menu->insertAction(commands->recentFilesEnd(), action);
        mRecentActions.append(action);
    }
}

// ---- opening ----------------------------------------------------------------

TFrmChild *DocumentFiles::findWindow(const QString &caption) const
{
    // The comparison is on the exact window title, so the same file written with a different case
    // or different separators is not found.
    for (TFrmChild *child : mMain.childWindows()) {
        if (child->windowTitle() == caption)
            return child;
    }
    return nullptr;
}

TFrmChild *DocumentFiles::openPath(const QString &path)
{
    if (TFrmChild *open = findWindow(path)) {
        // The existing window is brought to the front and null is returned, so open() makes no
        // backup and the recent list is not touched.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget()))
            mMain.mdiArea()->setActiveSubWindow(sub);
        Prompter::instance().information(kAlreadyOpenText);
        return nullptr;
    }
    // The window exists before the load so that the sheet can be filled in place.
    TFrmChild *child = mMain.addWorksheetWindow(path);
    QString error;
    if (!sheetfile::load(child->sheet(), path, &error)) {
        // No window with half a document: closing it right away means it can
        // never be saved over the file by mistake.
        child->sheet().setModified(false);
        if (QWidget *sub = child->parentWidget())
            sub->close();
        Prompter::instance().information(error);
        return nullptr;
    }
    // The steps below run only after a successful load, so a failed file never enters the recent
    // list.
    child->documentLoaded();
    mMain.refreshCommandEnabling();
    addRecent(path);
    sweep();
    // The record's format, also when showing the window reset it.
    child->sheet().setNumberFormat(child->sheet().documentInfo().effectiveNumberFormat());
    return child;
}

TFrmChild *DocumentFiles::open()
{
    // The open is refused before any dialog is shown when no printer is available.
    if (!printerAvailable()) {
        Prompter::instance().information(TFrmMain::kNoPrinterText);
        return nullptr;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = QStringLiteral("打开");
    request.folder = defaultFolder();
    request.filter = kOpenFilter;
    request.defaultSuffix = kSuffix;
    const QString path = FileChooser::instance().openFileName(request);
    if (path.isEmpty())
        return nullptr;
    TFrmChild *child = openPath(path);
    // Only files opened through the dialog get a backup copy; recent-file and command-line opens
    // make none.
    if (child)
        makeBackup(path);
    return child;
}

TFrmChild *DocumentFiles::openRecent(const QString &path)
{
    if (!printerAvailable()) {
        Prompter::instance().information(TFrmMain::kNoPrinterText);
        return nullptr;
    }
    // A missing file is reported without changing the recent list, so its entry stays.
    if (!QFileInfo::exists(path)) {
        Prompter::instance().information(missingFileText(path));
        return nullptr;
    }
    return openPath(path);
}

TFrmChild *DocumentFiles::openCommandLine(const QString &argument)
{
    if (argument.isEmpty())
        return nullptr;
    // A folder, FIFO or device is refused by the load itself, at once and
    // with a message naming it. The name is looked up as the file system
    // holds it: QFileInfo would not find a name that is not UTF-8.
    struct stat entry;
    // lstat does not follow a symbolic link, so a dangling link passes this check and is reported
    // by the load instead.
    if (::lstat(localname::encode(argument).constData(), &entry) != 0) {
        Prompter::instance().plainMessage(missingFileText(argument));
        return nullptr;
    }
    TFrmChild *child = mMain.addWorksheetWindow(argument);
    QString error;
    // This is the same failure path as openPath, except that messages go through plainMessage;
    // after a success no sweep runs.
    if (!sheetfile::load(child->sheet(), argument, &error)) {
        child->sheet().setModified(false);
        if (QWidget *sub = child->parentWidget())
            sub->close();
        Prompter::instance().plainMessage(error);
        return nullptr;
    }
    child->documentLoaded();
    mMain.refreshCommandEnabling();
    addRecent(argument);
    child->sheet().setNumberFormat(child->sheet().documentInfo().effectiveNumberFormat());
    return child;
}

// ---- saving -----------------------------------------------------------------

bool DocumentFiles::writeSheet(TFrmChild &child, const QString &path)
{
    QString error;
    // The error text filled in by sheetfile::save is shown unchanged; callers then return false
    // and leave the modified flag set.
    if (sheetfile::save(child.sheet(), path, &error))
        return true;
    Prompter::instance().information(error);
    return false;
}

bool DocumentFiles::save(TFrmChild &child)
{
    const QString caption = child.windowTitle();
    // For a saved document the file is written in place, without a dialog, without recalculation
    // and without a recent-list update.
    if (captionNamesFile(caption)) {
        if (!writeSheet(child, caption))
            return false;
        sweep();
        child.sheet().setModified(false);
        makeBackup(caption);
        return true;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("保存文件");
    request.folder = defaultFolder();
    request.filter = kOpenFilter;
    request.defaultSuffix = kSuffix;
    const QString path = FileChooser::instance().saveFileName(request);
    if (path.isEmpty())
        return false;
    // A first save recalculates the sheet first when the recalcBeforePrint setting is on.
    if (mSettings.recalcBeforePrint())
        RecalcOptimized(child.sheet());
    if (!writeSheet(child, path))
        return false;
    child.setWindowTitle(path);
    addRecent(path);
    sweep();
    child.sheet().setModified(false);
    // The project name follows the file name; it reaches the file with the
    // next save.
    DocumentInfo info = child.sheet().documentInfo();
    const QString name = QFileInfo(path).fileName();
    // For example, "C:/w/Road.FAC" gives the project name "Road", while "Road.txt" keeps its full
    // name.
    info.projectName = name.endsWith(QStringLiteral(".fac"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    child.sheet().setDocumentInfo(info);
    makeBackup(path);
    return true;
}

bool DocumentFiles::saveAs(TFrmChild &child)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("另存为");
    // Save As starts in the program folder rather than in FilePath, and unlike Save it shows a
    // success message naming the new path.
    request.folder = mFolder.programFolder();
    request.filter = kOpenFilter;
    request.defaultSuffix = kSuffix;
    const QString path = FileChooser::instance().saveFileName(request);
    if (path.isEmpty() || !writeSheet(child, path))
        return false;
    child.setWindowTitle(path);
    addRecent(path);
    child.sheet().setModified(false);
    sweep();
    Prompter::instance().information(QStringLiteral("新文件%1保存成功").arg(path));
    return true;
}

bool DocumentFiles::quickSave(TFrmChild &child)
{
    const QString caption = child.windowTitle();
    // For an unsaved document the request carries no start folder, and a cancelled dialog returns
    // false with nothing written.
    if (!captionNamesFile(caption)) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Save;
        request.title = QStringLiteral("保存文件");
        request.filter = kChildFilter;
        request.defaultSuffix = kSuffix;
        // Asks before replacing a file: an auto-save must never overwrite
        // another document unasked.
        request.confirmOverwrite = true;
        const QString path = FileChooser::instance().saveFileName(request);
        if (path.isEmpty() || !writeSheet(child, path))
            return false;
        child.setWindowTitle(path);
        addRecent(path);
        sweep();
        child.sheet().setModified(false);
        return true;
    }
    // The text being typed belongs in the file; the editor comes back after.
    GridView *grid = child.eGrid();
    const bool editing = grid->isEditing();
    // The open editor is committed so the text being typed is part of what is written.
    if (editing)
        grid->commitEditor();
    const bool written = writeSheet(child, caption);
    if (written) {
        addRecent(caption);
        sweep();
        child.sheet().setModified(false);
    }
    // The editor is reopened whether or not the write succeeded.
    if (editing)
        grid->editCurrent();
    return written;
}

bool DocumentFiles::closeQuery(TFrmChild &child)
{
    // An unmodified window closes without a question.
    if (!child.sheet().isModified())
        return true;
    const QString caption = child.windowTitle();
    const PromptAnswer answer = Prompter::instance().askYesNoCancel(closeQuestion(caption));
    if (answer == PromptAnswer::No)
        return true;
    // Any answer other than Yes or No, that is Cancel, keeps the window open.
    if (answer != PromptAnswer::Yes)
        return false;
    QString path = caption;
    if (!captionNamesFile(caption)) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Save;
        request.title = QStringLiteral("保存文件");
        request.folder = defaultFolder();
        request.filter = kChildFilter;
        request.defaultSuffix = kSuffix;
        path = FileChooser::instance().saveFileName(request);
        // The user wanted the work kept: no file chosen, no closing.
        if (path.isEmpty())
            return false;
    }
    // A failed write returns false, so the window stays open and stays modified.
    if (!writeSheet(child, path))
        return false;
    addRecent(path);
    sweep();
    child.sheet().setModified(false);
    makeBackup(path);
    return true;
}

// ---- backups ----------------------------------------------------------------

QString DocumentFiles::backupPath(const QString &path) const
{
    // The folder string is joined without adding a separator; with backup folder "B/" and path
    // "C:/w/a.Fac" the result is "B/a.Fac~", so files with the same name in different folders
    // share one backup.
    return mFolder.backupFolder() + QFileInfo(path).fileName() + u'~';
}

void DocumentFiles::makeBackup(const QString &path)
{
    if (!mSettings.createBackups())
        return;
    mFolder.makeDataFolder();
    // Neither result is checked, in keeping with backup failures being ignored.
    QDir().mkpath(mFolder.backupFolder());
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = source.readAll();
    // A read error skips the backup, so a partial copy never replaces an older one.
    if (source.error() != QFileDevice::NoError)
        return;
    // Passing null means the writer's error text is not collected.
    writeFileAtomically(backupPath(path), bytes, nullptr);
}

} // namespace tarvo
