// Worksheet documents on disk: open, the four saves, the close query, backups
// and the recent-file list, through the main window with scripted dialogs.

#include "guitestenv.h"
#include "qtprinters.h"

#include "app/documentfiles.h"
#include "app/filechooser.h"
#include "app/maincommands.h"
#include "settings/settings.h"
#include "widgets/gridview.h"
#include "platform/inifile.h"
#include "platform/safefile.h"
#include "worksheet/columns.h"
#include "worksheet/sheetfile.h"
#include "platform/localname.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>

#include <cstdio>
#include <sys/stat.h>

namespace tarvo::test {
namespace {

// Returns an empty array when the file cannot be opened, the same result as for an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocumentFilesTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A copy of the global settings, restored in TearDown, because tests change createBak and
        // recalc on the shared instance.
        mSaved = Settings::instance();
        ASSERT_TRUE(mFiles.isValid());
    }
    void TearDown() override
    {
        // -1 lifts the write limit that the failed-save test sets, before the base fixture tears
        // the window down.
        setWriteBudgetForTesting(-1);
        MainWindowFixture::TearDown();
        Settings::instance() = mSaved;
    }

    // A shown main window whose sweeps take no time.
    TFrmMain &window(const QByteArray &ini = QByteArray())
    {
        TFrmMain &w = makeWindow(ini);
        w.documents()->setProgressSweepMilliseconds(0);
        w.show();
        return w;
    }

    // A worksheet file whose row 1 names `name`; the record's number format is `format`.
    QString writeSheet(const QString &relative, const QString &name, const QString &format = QString())
    {
        // Missing folders are created, so relative paths such as a/x.Fac work. The file is written
        // through sheetfile::save directly and does not pass through the window's recent-file
        // list.
        const QString path = mFiles.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        Worksheet sheet(Settings::instance());
        // Gives the grid its rows and columns before row 1 is written.
        sheet.applyNewContent();
        sheet.grid().setText(col::kName, 1, name);
        DocumentInfo info = sheet.documentInfo();
        info.numberFormat = format;
        sheet.setDocumentInfo(info);
        QString error;
        // EXPECT rather than ASSERT, because the helper returns a value; the path is returned even
        // when the save failed.
        EXPECT_TRUE(sheetfile::save(sheet, path, &error)) << error.toStdString();
        return path;
    }

    static QString nameInFile(const QString &path)
    {
        Worksheet sheet(Settings::instance());
        QString error;
        // A load failure comes back as the error text in angle brackets, so a comparison with a
        // name fails and shows the reason.
        if (!sheetfile::load(sheet, path, &error))
            return QStringLiteral("<%1>").arg(error);
        return sheet.grid().text(col::kName, 1);
    }

    QString backupOf(const QString &fileName) const
    {
        // Backups go in a 备份 folder under mDir, named after the file name alone with a trailing ~.
        // Files with the same name in different folders therefore share one backup.
        return QDir(mDir.path()).filePath(QStringLiteral("备份/") + fileName + u'~');
    }

    QTemporaryDir mFiles;
    ScriptedFileChooser mChooser;
    // Declared after mChooser, so C++ member order builds it after the chooser and destroys it
    // before the chooser.
    FileChooserScope mChooserScope{mChooser};
    Settings mSaved;
};

TEST_F(DocumentFilesTest, OpenLoadsTheFileAndActivatesAnAlreadyOpenOne)
{
    TFrmMain &w = window();
    const QString path = writeSheet(QStringLiteral("a/图纸.Fac"), QStringLiteral("砖墙"), QStringLiteral("0.000"));
    mChooser.enqueue(path);
    TFrmChild *child = w.documents()->open();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), path);
    EXPECT_EQ(child->sheet().grid().text(col::kName, 1), QStringLiteral("砖墙"));
    EXPECT_EQ(child->sheet().numberFormat(), QStringLiteral("0.000"));
    EXPECT_EQ(w.documents()->recentFiles().paths(), QStringList{path});
    ASSERT_EQ(mChooser.requests().size(), 1);
    EXPECT_EQ(mChooser.requests()[0].title, QStringLiteral("打开"));
    EXPECT_EQ(mChooser.requests()[0].filter, DocumentFiles::kOpenFilter);
    // Loading changed the grid: closing right away asks.
    EXPECT_TRUE(child->sheet().isModified());

    TFrmChild *other = w.MenNewClick();
    ASSERT_EQ(w.activeChild(), other);
    mChooser.enqueue(path);
    // Opening a path that is already open returns nullptr, adds no window, activates the existing
    // window and shows kAlreadyOpenText.
    EXPECT_EQ(w.documents()->open(), nullptr);
    EXPECT_EQ(w.childWindows().size(), 2);
    EXPECT_EQ(w.activeChild(), child);
    EXPECT_EQ(mPrompter.texts().last(), DocumentFiles::kAlreadyOpenText);
}

TEST_F(DocumentFilesTest, DamagedFileOpensNoWindow)
{
    TFrmMain &w = window();
    const QString path = mFiles.filePath(QStringLiteral("坏.Fac"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"not a grid");
    file.close();
    mChooser.enqueue(path);
    EXPECT_EQ(w.documents()->open(), nullptr);
    // Lets any deferred window work run before the windows are counted. A damaged file gives one
    // message naming it, no window and no recent entry.
    settle();
    EXPECT_TRUE(w.childWindows().isEmpty());
    ASSERT_EQ(mPrompter.texts().size(), 1);
    EXPECT_TRUE(mPrompter.texts()[0].contains(QStringLiteral("坏.Fac"))) << mPrompter.texts()[0].toStdString();
    EXPECT_TRUE(w.documents()->recentFiles().paths().isEmpty());
}

TEST_F(DocumentFilesTest, RecentFileListOrderMenuAndMissingFile)
{
    TFrmMain &w = window();
    DocumentFiles &docs = *w.documents();
    QStringList paths;
    // Eleven files, so that opening the last one pushes past the list's ten entries.
    for (int i = 0; i < 11; ++i)
        paths.append(writeSheet(QStringLiteral("f%1.Fac").arg(i), QString::number(i)));
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(docs.openRecent(paths[i]), nullptr);
    EXPECT_EQ(docs.recentFiles().size(), 10);
    EXPECT_EQ(docs.recentFiles().paths().last(), paths[0]);

    // Reopening a listed file (window closed first) moves it up, the others keep their order.
    w.childWindows()[3]->sheet().setModified(false);
    w.childWindows()[3]->parentWidget()->close();
    settle();
    ASSERT_NE(docs.openRecent(paths[3]), nullptr);
    QStringList expected = {paths[3], paths[9], paths[8], paths[7], paths[6], paths[5],
                            paths[4], paths[2], paths[1], paths[0]};
    EXPECT_EQ(docs.recentFiles().paths(), expected);

    // The eleventh pushes the oldest out.
    ASSERT_NE(docs.openRecent(paths[10]), nullptr);
    expected.prepend(paths[10]);
    expected.removeLast();
    EXPECT_EQ(docs.recentFiles().paths(), expected);

    // The menu shows them numbered 1..9, 0 between the separators.
    const QList<QAction *> entries = docs.recentActions();
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("1 ") + paths[10]);
    EXPECT_EQ(entries[9]->text(), QStringLiteral("0 ") + paths[1]);
    const QList<QAction *> menu = w.commands()->menu(QStringLiteral("MenItemFile"))->actions();
    // The entries sit directly between the recentFilesStart and recentFilesEnd separator actions.
    EXPECT_EQ(menu.indexOf(entries[0]), menu.indexOf(w.commands()->recentFilesStart()) + 1);
    EXPECT_EQ(menu.indexOf(entries[9]) + 1, menu.indexOf(w.commands()->recentFilesEnd()));

    // A deleted file: the message, and the entry stays.
    ASSERT_TRUE(QFile::remove(paths[1]));
    mPrompter.clear();
    // The tenth entry is paths[1], which has just been deleted. Triggering it shows one message
    // and leaves the list as it was.
    entries[9]->trigger();
    EXPECT_EQ(mPrompter.texts(), QStringList{QStringLiteral("文件：%1\n\n不存存，请检查文件路径是否正确。").arg(paths[1])});
    EXPECT_EQ(docs.recentFiles().paths(), expected);
}

TEST_F(DocumentFilesTest, RecentFilesAreReadAtCreationAndStoredAtClose)
{
    const QString a = writeSheet(QStringLiteral("a.Fac"), QStringLiteral("a"));
    // File1 is empty, so only three paths are read, kept in key order; the second menu entry
    // therefore shows the path from File2.
    TFrmMain &w = window("[System]\nRecalc=1\n[File]\nFile0=/x/old1.Fac\nFile1=\nFile2=/x/old2.Fac\nFile9=/x/keep.Fac\n");
    EXPECT_EQ(w.documents()->recentFiles().paths(),
              (QStringList{QStringLiteral("/x/old1.Fac"), QStringLiteral("/x/old2.Fac"), QStringLiteral("/x/keep.Fac")}));
    EXPECT_EQ(w.documents()->recentActions()[1]->text(), QStringLiteral("2 /x/old2.Fac"));
    TFrmChild *child = w.documents()->openRecent(a);
    ASSERT_NE(child, nullptr);
    child->sheet().setModified(false);
    // Closing the main window writes the list back from File0: the newly opened file first, then
    // the three old paths in File1 to File3.
    EXPECT_TRUE(w.close());

    IniFile ini;
    ASSERT_TRUE(ini.load(mDir.filePath(ProgramFolder::kConfigFileName)));
    // The lowercase section name finds [File], so IniFile matches section names regardless of
    // case.
    EXPECT_EQ(ini.value(QStringLiteral("file"), QStringLiteral("File0")), a);
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File1")), QStringLiteral("/x/old1.Fac"));
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File3")), QStringLiteral("/x/keep.Fac"));
    // Keys past the list are left as they were; other sections are kept.
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File9")), QStringLiteral("/x/keep.Fac"));
    EXPECT_EQ(ini.value(QStringLiteral("System"), QStringLiteral("Recalc")), QStringLiteral("1"));
}

TEST_F(DocumentFilesTest, FirstSaveRecalculatesNamesTheProjectAndBacksUp)
{
    TFrmMain &w = window();
    Settings::instance().createBak = 1;
    Settings::instance().recalc = QStringLiteral("1");
    TFrmChild *child = w.MenNewClick();
    ASSERT_NE(child, nullptr);
    Worksheet &sheet = child->sheet();
    {
        // A formula without its quantity, as the optimized pass finds it.
        DataGrid::NotificationBlocker quiet(sheet.grid());
        sheet.grid().setText(col::kFormula, 1, QStringLiteral("2*3"));
    }
    // The pipe-separated record form: the project name comes first, the client field is empty, and
    // the last field, 0.00, is the number format.
    DocumentInfo info = DocumentInfo::parse(QStringLiteral("甲||张三|工程量计算表|1|0|1|0.00"));
    info.client = QStringLiteral("某 某 公司");
    sheet.setDocumentInfo(info);
    sheet.setModified(true);

    const QString path = mFiles.filePath(QStringLiteral("一号楼.Fac"));
    mChooser.enqueue(path);
    // A worksheet that was never saved asks for a path, with the settings' filePath as the
    // starting folder.
    ASSERT_TRUE(w.documents()->save(*child));
    EXPECT_EQ(mChooser.requests()[0].title, QStringLiteral("保存文件"));
    EXPECT_EQ(mChooser.requests()[0].folder, Settings::instance().filePath);
    EXPECT_EQ(child->windowTitle(), path);
    EXPECT_FALSE(sheet.isModified());
    EXPECT_EQ(w.documents()->recentFiles().paths(), QStringList{path});

    Worksheet saved(Settings::instance());
    QString error;
    ASSERT_TRUE(sheetfile::load(saved, path, &error));
    EXPECT_EQ(saved.grid().text(col::kAmount, 1), QStringLiteral("6"));
    // The file was written before the project name was set.
    EXPECT_EQ(saved.documentInfo().projectName, QStringLiteral("甲"));
    const DocumentInfo now = sheet.documentInfo();
    EXPECT_EQ(now.projectName, QStringLiteral("一号楼"));
    EXPECT_EQ(now.client, QStringLiteral("某 某 公司"));
    EXPECT_EQ(now.preparer, QStringLiteral("张三"));
    EXPECT_EQ(now.numberFormat, QStringLiteral("0.00"));
    // The backup is a byte-for-byte copy of the file that was just saved.
    EXPECT_EQ(readAll(backupOf(QStringLiteral("一号楼.Fac"))), readAll(path));

    // The next save goes to the file without a dialog and without recalculation.
    mChooser.enqueue(QStringLiteral("/never/asked.Fac"));
    ASSERT_TRUE(w.documents()->save(*child));
    EXPECT_EQ(mChooser.pendingAnswers(), 1);
    Worksheet again(Settings::instance());
    ASSERT_TRUE(sheetfile::load(again, path, &error));
    // The second save writes the project name that the first save set after writing.
    EXPECT_EQ(again.documentInfo().projectName, QStringLiteral("一号楼"));
}

TEST_F(DocumentFilesTest, OneBackupPerFileNameTheLatestCopyWins)
{
    TFrmMain &w = window();
    Settings::instance().createBak = 1;
    // Two files with the same name in different folders compete for one backup.
    const QString first = writeSheet(QStringLiteral("a/x.Fac"), QStringLiteral("第一"));
    const QString second = writeSheet(QStringLiteral("b/x.Fac"), QStringLiteral("第二"));
    mChooser.enqueue(first);
    ASSERT_NE(w.documents()->open(), nullptr);
    EXPECT_EQ(nameInFile(backupOf(QStringLiteral("x.Fac"))), QStringLiteral("第一"));

    // Opening from the recent list makes no backup, but saving does, and it replaces the single
    // x.Fac~.
    TFrmChild *child = w.documents()->openRecent(second); // no backup from the recent list
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(nameInFile(backupOf(QStringLiteral("x.Fac"))), QStringLiteral("第一"));
    ASSERT_TRUE(w.documents()->save(*child));
    EXPECT_EQ(nameInFile(backupOf(QStringLiteral("x.Fac"))), QStringLiteral("第二"));
    EXPECT_EQ(QDir(mDir.filePath(QStringLiteral("备份"))).entryList(QDir::Files), QStringList{QStringLiteral("x.Fac~")});

    // Without CreateBak nothing is copied.
    Settings::instance().createBak = 0;
    ASSERT_TRUE(QFile::remove(backupOf(QStringLiteral("x.Fac"))));
    ASSERT_TRUE(w.documents()->save(*child));
    EXPECT_FALSE(QFile::exists(backupOf(QStringLiteral("x.Fac"))));
}

TEST_F(DocumentFilesTest, FailedSaveKeepsTheOldFileAndTheWindowModified)
{
    TFrmMain &w = window();
    const QString path = writeSheet(QStringLiteral("旧.Fac"), QStringLiteral("旧内容"));
    const QByteArray before = readAll(path);
    TFrmChild *child = w.documents()->openRecent(path);
    ASSERT_NE(child, nullptr);
    child->sheet().grid().setText(col::kName, 1, QStringLiteral("新内容"));
    child->sheet().setModified(true);
    mPrompter.clear();

    // The failed write leaves the old bytes on disk and the sheet modified, and shows one message
    // naming the file.
    setWriteBudgetForTesting(100); // the disk fills up during the write
    EXPECT_FALSE(w.documents()->save(*child));
    EXPECT_EQ(readAll(path), before);
    EXPECT_TRUE(child->sheet().isModified());
    ASSERT_EQ(mPrompter.texts().size(), 1);
    EXPECT_TRUE(mPrompter.texts()[0].contains(QStringLiteral("旧.Fac")));

    // Closing then asks; Yes with the disk still full keeps the window open.
    mPrompter.enqueue(PromptAnswer::Yes);
    child->parentWidget()->close();
    settle();
    EXPECT_EQ(w.childWindows().size(), 1);
    EXPECT_TRUE(child->sheet().isModified());
    EXPECT_EQ(readAll(path), before);

    // With the limit lifted, the same Yes saves the new content and the window closes.
    setWriteBudgetForTesting(-1);
    mPrompter.enqueue(PromptAnswer::Yes);
    child->parentWidget()->close();
    settle();
    EXPECT_TRUE(w.childWindows().isEmpty());
    EXPECT_EQ(nameInFile(path), QStringLiteral("新内容"));
}

TEST_F(DocumentFilesTest, CloseQueryBranches)
{
    TFrmMain &w = window();
    // The question puts the window caption between fixed lines of text.
    const QString question = DocumentFiles::closeQuestion(QStringLiteral("未命名文件1"));
    EXPECT_EQ(question, QStringLiteral("Tarvo工程量计算稿文件：\n\n未命名文件1\n\n内容已被更改,在关闭前保存此文件吗?"));

    struct Case {
        const char *name;
        bool modified;
        PromptAnswer answer;
        QString chosen; // the save dialog's answer; empty cancels
        bool closes;
        bool saved;
    };
    const QString target = mFiles.filePath(QStringLiteral("结果.Fac"));
    const Case cases[] = {
        {"unmodified closes unasked", false, PromptAnswer::Yes, QString(), true, false},
        {"cancel keeps the window", true, PromptAnswer::Cancel, QString(), false, false},
        {"no closes without saving", true, PromptAnswer::No, QString(), true, false},
        {"yes then cancelled dialog keeps the window", true, PromptAnswer::Yes, QString(), false, false},
        {"yes saves to the chosen file and closes", true, PromptAnswer::Yes, target, true, true},
    };
    // Each case starts from a new window and an absent target, and compares the recent list before
    // and after.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        mPrompter.clear();
        TFrmChild *child = w.MenNewClick();
        ASSERT_NE(child, nullptr);
        const QString caption = child->windowTitle();
        child->sheet().setModified(c.modified);
        const QStringList recentBefore = w.documents()->recentFiles().paths();
        mPrompter.enqueue(c.answer);
        if (!c.chosen.isEmpty())
            mChooser.enqueue(c.chosen);
        child->parentWidget()->close();
        settle();
        EXPECT_EQ(w.childWindows().contains(child), !c.closes);
        // The question is asked only for a modified sheet, with that window's caption.
        EXPECT_EQ(mPrompter.texts().size(), c.modified ? 1 : 0);
        if (c.modified) {
            EXPECT_EQ(mPrompter.texts()[0], DocumentFiles::closeQuestion(caption));
        }
        EXPECT_EQ(QFile::exists(target), c.saved);
        if (c.saved) {
            // Only a save that succeeds puts the chosen path at the top of the recent list.
            EXPECT_EQ(w.documents()->recentFiles().paths().first(), target);
        } else {
            EXPECT_EQ(w.documents()->recentFiles().paths(), recentBefore);
        }
        // Windows left open are closed unmodified, so the next case starts clean.
        if (!c.closes) {
            EXPECT_TRUE(child->sheet().isModified());
            child->sheet().setModified(false);
            child->parentWidget()->close();
            settle();
        }
    }
}

TEST_F(DocumentFilesTest, SaveAsAndQuickSave)
{
    TFrmMain &w = window();
    TFrmChild *child = w.MenNewClick();
    ASSERT_NE(child, nullptr);
    child->sheet().setModified(true);

    // Quick save of a never-saved worksheet: the window's own dialog, asking before replacing.
    const QString quick = mFiles.filePath(QStringLiteral("快.Fac"));
    mChooser.enqueue(quick);
    ASSERT_TRUE(w.documents()->quickSave(*child));
    // Quick save of a worksheet that was never saved uses the child filter, no starting folder,
    // and asks before replacing an existing file.
    const FileDialogRequest &request = mChooser.requests().last();
    EXPECT_EQ(request.filter, DocumentFiles::kChildFilter);
    EXPECT_TRUE(request.folder.isEmpty());
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(child->windowTitle(), quick);
    EXPECT_FALSE(child->sheet().isModified());

    // Quick save of a saved worksheet takes the text being typed and reopens the editor.
    child->eGrid()->setCurrentCell(col::kName, 2);
    ASSERT_TRUE(child->eGrid()->editCurrent());
    child->eGrid()->setEditorText(QStringLiteral("正在输入"));
    ASSERT_TRUE(w.documents()->quickSave(*child));
    Worksheet saved(Settings::instance());
    QString error;
    ASSERT_TRUE(sheetfile::load(saved, quick, &error));
    EXPECT_EQ(saved.grid().text(col::kName, 2), QStringLiteral("正在输入"));
    EXPECT_TRUE(child->eGrid()->isEditing());
    child->eGrid()->cancelEditor();

    // Save As: the message, no backup even with CreateBak.
    Settings::instance().createBak = 1;
    const QString other = mFiles.filePath(QStringLiteral("另.Fac"));
    mChooser.enqueue(other);
    mPrompter.clear();
    ASSERT_TRUE(w.documents()->saveAs(*child));
    EXPECT_EQ(mChooser.requests().last().title, QStringLiteral("另存为"));
    EXPECT_EQ(mPrompter.texts(), QStringList{QStringLiteral("新文件") + other + QStringLiteral("保存成功")});
    EXPECT_EQ(child->windowTitle(), other);
    // Save As puts the new path first, ahead of the quick-save path.
    EXPECT_EQ(w.documents()->recentFiles().paths(), (QStringList{other, quick}));
    EXPECT_FALSE(QFile::exists(backupOf(QStringLiteral("另.Fac"))));
}

TEST_F(DocumentFilesTest, CommandLineFileKeepsItsNumberFormat)
{
    TFrmMain &w = window();
    const QString path = writeSheet(QStringLiteral("命令行.Fac"), QStringLiteral("x"), QStringLiteral("0.000"));
    TFrmChild *child = w.documents()->openCommandLine(path);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), path);
    child->sheet().grid().setText(col::kFormula, 1, QStringLiteral("1/3"));
    // The file's 0.000 format is applied, so 1/3 gives 0.333.
    EXPECT_EQ(child->sheet().grid().text(col::kAmount, 1), QStringLiteral("0.333"));
    EXPECT_EQ(w.documents()->recentFiles().paths(), QStringList{path});

    // A missing file, a folder, a damaged file and a FIFO are each reported in
    // a plain box naming them, at once, and open no window.
    const QString bad = mFiles.filePath(QStringLiteral("坏.Fac"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("garbage");
    file.close();
    const QString fifo = mFiles.filePath(QStringLiteral("管道.Fac"));
    // A named pipe under a .Fac name, expected to be reported like the other bad arguments.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = mFiles.filePath(QStringLiteral("文件夹.Fac"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Each argument gives exactly one plain message containing it. The window count stays at the
    // one window opened earlier.
    for (const QString &argument : {mFiles.filePath(QStringLiteral("无.Fac")), folder, bad, fifo}) {
        mPrompter.clear();
        EXPECT_EQ(w.documents()->openCommandLine(argument), nullptr);
        ASSERT_EQ(mPrompter.records().size(), 1) << argument.toStdString();
        EXPECT_EQ(mPrompter.records()[0].kind, PromptKind::Plain);
        EXPECT_TRUE(mPrompter.texts()[0].contains(argument)) << mPrompter.texts()[0].toStdString();
        settle();
        EXPECT_EQ(w.childWindows().size(), 1);
    }
}

// The program hands the raw command-line argument over decoded byte for
// byte: a file whose name is not UTF-8 (GBK bytes from an old disk) opens
// when the window is first shown.
TEST_F(DocumentFilesTest, CommandLineFileWithANameThatIsNotUtf8OpensOnFirstShow)
{
    const QString written = writeSheet(QStringLiteral("gbk.Fac"), QStringLiteral("砖墙"));
    // The path is built from raw bytes, and the byte-level rename keeps any Qt file-name
    // conversion off the new name.
    const QByteArray raw = QFile::encodeName(mFiles.path()) + "/\xb9\xa4\xb3\xcc.Fac"; // "工程" in GBK
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), raw.constData()), 0);
    TFrmMain &w = makeWindow(QByteArray());
    // decode gives a QString that encode turns back into the same bytes; the title check at the
    // end relies on this.
    w.setCommandLineFile(localname::decode(raw));
    // The file is opened on first show, so settle lets that happen before the windows are counted.
    w.show();
    settle();
    ASSERT_EQ(w.childWindows().size(), 1);
    EXPECT_EQ(w.childWindows()[0]->sheet().grid().text(col::kName, 1), QStringLiteral("砖墙"));
    EXPECT_EQ(localname::encode(w.childWindows()[0]->windowTitle()), raw);
}

} // namespace
} // namespace tarvo::test
