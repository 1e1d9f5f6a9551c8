/*
 * Tests the norm library pane inside a worksheet child window. Each fixture writes a small library
 * into a temporary directory and points the dek setting at it. It then builds and shows a
 * TFrmChild, whose showing loads that library into the tree. Tree nodes are addressed by index
 * paths, and the tests drive the pane through emitted tree signals, its public calls and grid
 * editing, then check sheet cells and captured prompts. The fixture deletes the window before
 * restoring dek, and the final test checks that each unusable library path is named in exactly one
 * message.
 */
#include "windows/normpane.h"

#include "settings/settings.h"
#include "norms/normdefaults.h"
#include "norms/normlibrary.h"
#include "platform/datagrid.h"
#include "widgets/gridview.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/statussink.h"
#include "worksheet/columns.h"
#include "windows/tfrmchild.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include "normfixture.h"
#include "qtprinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Reuses a QApplication that another test file already made. Otherwise it creates one on the first
// call and keeps it for the rest of the program, with argc and argv static because QApplication
// keeps using them.
QApplication &app()
{
    // Other tests of this program may have made it already.
    if (auto *existing = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "norms_gui_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

// Texts of the direct children only, first column.
QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

class NormPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(dir.isValid());
        // Saved so that TearDown can restore the shared setting for later tests.
        savedDek = Settings::instance().dek;
        // Set before the window is built, because showing the window loads whatever dek names.
        Settings::instance().dek = writeLibrary(dir, "small.DEK", smallLibraryRows());
        window = std::make_unique<TFrmChild>(nullptr);
        window->newWorksheet();
        window->resize(900, 600);
        window->show();
        tree = window->findChild<QTreeWidget *>("TreeViewDe");
        pane = window->normPane();
        ASSERT_TRUE(tree && pane);
    }
    void TearDown() override
    {
        // The window is deleted before dek is restored.
        window.reset();
        Settings::instance().dek = savedDek;
    }
    // Walks child indices starting from a top-level index. The path must not be empty, and the
    // walk stops with null once an index names no item.
    QTreeWidgetItem *node(std::initializer_list<int> path) const
    {
        auto it = path.begin();
        QTreeWidgetItem *item = tree->topLevelItem(*it);
        for (++it; item && it != path.end(); ++it)
            item = item->child(*it);
        return item;
    }
    QStringList normColumns(int row) const
    {
        // Code, name, unit and price of one sheet row.
        const DataGrid &g = window->sheet().grid();
        return {g.text(col::kCode, row), g.text(col::kName, row), g.text(col::kUnit, row),
                g.text(col::kPrice, row)};
    }

    QTemporaryDir dir;
    QString savedDek;
    ScriptedPrompter prompter;
    // Built before window, so every message the window raises is captured.
    PrompterScope scope{prompter};
    std::unique_ptr<TFrmChild> window;
    QTreeWidget *tree = nullptr;
    NormPane *pane = nullptr;
};

} // namespace

TEST_F(NormPaneTest, ShowingTheWindowLoadsTheOutlineAndSectionsFillOnExpansion)
{
    EXPECT_EQ(window->normGrid()->rowCount(), 9);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(node({0})->text(0), "A");
    EXPECT_TRUE(node({0})->isExpanded()) << "the first top-level node opens one level";
    EXPECT_FALSE(node({0, 0})->isExpanded());
    EXPECT_EQ(childTexts(node({0})), (QStringList{"C1", "C2"}));
    // A section keeps a single placeholder child until it is first expanded.
    EXPECT_EQ(childTexts(node({0, 0, 0})), QStringList{"4"}) << "placeholder until expanded";
    EXPECT_EQ(tree->indentation(), 19);
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);

    node({0, 0, 0})->setExpanded(true);
    EXPECT_EQ(childTexts(node({0, 0, 0})),
              (QStringList{"1-1\\挖土方\\m3\\28.5", "1-2\\回填土\\m3\\22.9"}));
    // Collapsing and expanding again must not load the section a second time.
    node({0, 0, 0})->setExpanded(false);
    node({0, 0, 0})->setExpanded(true);
    EXPECT_EQ(node({0, 0, 0})->childCount(), 2) << "a section loads once";
    EXPECT_EQ(childTexts(node({0, 1, 0})), QStringList{"8"});

    // expandAll also replaces the placeholders of sections that were never opened.
    pane->expandAll();
    EXPECT_EQ(childTexts(node({0, 1, 0})), QStringList{"2-1\\砖基础\\m3\\398.6"});
    EXPECT_TRUE(node({0, 1, 0})->isExpanded());
    pane->collapseAll();
    EXPECT_FALSE(node({0})->isExpanded());
    EXPECT_FALSE(node({0, 1, 0})->isExpanded());
}

TEST_F(NormPaneTest, ASectionBeforeAnyChapterKeepsItsPlaceholder)
{
    // A "**" section with no "*" chapter before it sits at level 1, which expandAll does not load.
    const QString path = writeLibrary(dir, "odd.DEK", {{"**", "S0"}, {"1", "x", "m", "1"}});
    ASSERT_TRUE(pane->openLibrary(path));
    pane->expandAll();
    EXPECT_EQ(childTexts(node({0})), QStringList{"2"}) << "only sections at level 2 load";
}

TEST_F(NormPaneTest, DoubleClickAppliesNormsOnlyFromNormNodes)
{
    window->eGrid()->setCurrentCell(col::kCode, 2);
    node({0, 0, 0})->setExpanded(true);
    // Cleared so that the modified flag reflects only the double clicks below.
    window->sheet().setModified(false);
    emit tree->itemDoubleClicked(node({0}), 0);
    emit tree->itemDoubleClicked(node({0, 0}), 0);
    EXPECT_FALSE(window->sheet().isModified()) << "library and chapter nodes change nothing";
    emit tree->itemDoubleClicked(node({0, 0, 0}), 0);
    EXPECT_TRUE(window->sheet().isModified()) << "a section only marks the document";
    EXPECT_EQ(normColumns(2), (QStringList{"", "", "", ""}));

    emit tree->itemDoubleClicked(node({0, 0, 0, 0}), 0);
    EXPECT_EQ(normColumns(2), (QStringList{"1-1", "挖土方", "m3", "28.5"}));
    emit tree->itemDoubleClicked(node({0, 0, 0, 1}), 0);
    // Row 2 already holds 1-1, so 1-2 goes to row 3, and the current cell does not move.
    EXPECT_EQ(normColumns(3).first(), "1-2") << "an occupied row gets the norm below it";
    EXPECT_EQ(window->eGrid()->currentCell(), QPoint(col::kCode, 2));

    // The search node now comes first, so node {0, 0} is a search result.
    pane->fuzzyFind("挖");
    const int rows = window->sheet().grid().rowCount();
    emit tree->itemDoubleClicked(node({0, 0}), 0);
    EXPECT_EQ(window->sheet().grid().rowCount(), rows) << "search results are at level 1";
}

TEST_F(NormPaneTest, DropAcceptsOnlyThisTreeAndWritesTheRowUnderThePointer)
{
    TFrmChild other(nullptr);
    QTreeWidget *otherTree = other.findChild<QTreeWidget *>("TreeViewDe");
    // Drags are only accepted from this pane's own tree, not from another window's tree.
    EXPECT_TRUE(pane->acceptsDrag(tree));
    EXPECT_FALSE(pane->acceptsDrag(otherTree));

    // Dropping a section writes a "*" row with the section's name and no unit or price.
    tree->setCurrentItem(node({0, 1, 0}));
    EXPECT_FALSE(pane->dropOn(otherTree, col::kName, 4));
    EXPECT_TRUE(pane->dropOn(tree, col::kName, 4));
    EXPECT_EQ(normColumns(4), (QStringList{"*", "S2", "", ""}));

    node({0, 1, 0})->setExpanded(true);
    tree->setCurrentItem(node({0, 1, 0, 0}));
    window->sheet().grid().setText(col::kRemark, 4, "保留");
    // Dropping on the remark column still fills the norm columns, and the remark text is kept.
    EXPECT_TRUE(pane->dropOn(tree, col::kRemark, 4));
    EXPECT_EQ(normColumns(4), (QStringList{"2-1", "砖基础", "m3", "398.6"}));
    EXPECT_EQ(window->sheet().grid().text(col::kRemark, 4), "保留");
}

TEST_F(NormPaneTest, EnterInTheCodeColumnLooksTheCodeUp)
{
    GridView *grid = window->eGrid();
    // Opens an editor on the code cell, puts the code in it, and presses Return in whichever
    // editor is visible. The editor is returned for later checks.
    const auto typeAndEnter = [&](int row, const QString &code) -> QPlainTextEdit * {
        grid->setCurrentCell(col::kCode, row);
        EXPECT_TRUE(grid->editCurrent());
        grid->setEditorText(code);
        QPlainTextEdit *editor = nullptr;
        for (auto *e : grid->findChildren<QPlainTextEdit *>())
            if (e->isVisible())
                editor = e;
        EXPECT_NE(editor, nullptr);
        if (editor)
            QTest::keyClick(editor, Qt::Key_Return);
        return editor;
    };

    typeAndEnter(2, "2-1");
    // The commit may land after the event loop turns, so this polls until the cell holds the code.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->sheet().grid().text(col::kCode, 2) == "2-1"; }));
    EXPECT_EQ(normColumns(2), (QStringList{"2-1", "砖基础", "m3", "398.6"}));
    EXPECT_TRUE(prompter.texts().isEmpty());

    QPlainTextEdit *editor = typeAndEnter(3, "9-9");
    ASSERT_EQ(prompter.texts().size(), 1);
    // An unknown code gives one message, leaves the code selected in the still-open editor, and
    // writes nothing to the cell.
    EXPECT_TRUE(prompter.texts().first().startsWith("你查找的定额： \"9-9\" 没有找到？\r\r"));
    EXPECT_TRUE(grid->isEditing()) << "the editor stays open on the code";
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textCursor().selectedText(), "9-9");
    EXPECT_EQ(window->sheet().grid().text(col::kCode, 3), "");
    // Closes the editor so the next edit can start.
    grid->cancelEditor();

    typeAndEnter(4, "*");
    EXPECT_EQ(prompter.texts().size(), 1) << "the chapter marker is not looked up";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->sheet().grid().text(col::kCode, 4) == "*"; }));
}

TEST_F(NormPaneTest, FuzzyFindBuildsOneSearchNodeAndClearingRemovesIt)
{
    // The search node goes in front of the library node, so there are two top-level items and it
    // is node {0}.
    pane->fuzzyFind("土");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(node({0})->text(0), "查找定额：\"土\" 共找到：2记录");
    EXPECT_EQ(childTexts(node({0})),
              (QStringList{"1-1\\挖土方\\m3\\28.5", "1-2\\回填土\\m3\\22.9"}));
    EXPECT_TRUE(node({0})->isExpanded());

    pane->fuzzyFind("C");
    EXPECT_EQ(tree->topLevelItemCount(), 2) << "a second search replaces the first";
    // Chapters match too, and they are shown with empty unit and price fields.
    EXPECT_EQ(childTexts(node({0})), (QStringList{"*\\C1\\\\", "*\\C2\\\\"}));

    pane->fuzzyFind("钢");
    // No match gives a Plain message, but the search node is still built, with a count of 0.
    EXPECT_EQ(prompter.texts(), QStringList{"钢：没有找到？"});
    EXPECT_EQ(prompter.records().first().kind, PromptKind::Plain);
    EXPECT_EQ(node({0})->text(0), "查找定额：\"钢\" 共找到：0记录");

    pane->clearSearch();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(node({0})->text(0), "A");
    // With no search node left, a second clear only prompts.
    pane->clearSearch();
    EXPECT_EQ(prompter.texts().last(), "没有查找定额!");
}

TEST_F(NormPaneTest, OpeningALibraryReplacesTheTreeAndABrokenOneLeavesItAlone)
{
    const QString original = Settings::instance().dek;
    const QString broken = dir.filePath("broken.DEK");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a grid file");
    }
    // The unreadable file is refused. It is named once, and the setting, the tree and the old
    // library's lookups stay as they were.
    EXPECT_FALSE(pane->openLibrary(broken));
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().first().contains("broken.DEK")) << prompter.texts().first().toStdString();
    EXPECT_EQ(Settings::instance().dek, original);
    EXPECT_EQ(node({0})->text(0), "A");
    EXPECT_EQ(pane->library()->findCode("1-1"), 4);

    const QString other = writeLibrary(dir, "other.DEK", {{"#", "B"}, {"*", "D"}, {"**", "T"}, {"9-1", "x"}});
    ASSERT_TRUE(pane->openLibrary(other));
    EXPECT_EQ(Settings::instance().dek, other);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(node({0})->text(0), "B");
    EXPECT_EQ(window->normGrid()->text(2, 1), "B");

    // 设为默认定额库 stores exactly the path in memory, keeping the rest of the file.
    const QString ini = dir.filePath("BrindoConfig.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[System]\nRecalc=1\n");
    }
    // Points the configuration at the temporary file; the empty path at the end undoes this for
    // later tests.
    normdefaults::setConfigFile(ini);
    pane->TlBtnSaveClick();
    IniFile read;
    ASSERT_TRUE(read.load(ini));
    EXPECT_EQ(read.value("System", "DEK"), other);
    EXPECT_EQ(read.value("System", "Recalc"), "1");

    // A dek naming a missing file is not written, so the deleted ini stays absent.
    Settings::instance().dek = dir.filePath("gone.DEK");
    QFile::remove(ini);
    pane->TlBtnSaveClick();
    EXPECT_FALSE(QFile::exists(ini)) << "a default that names no file is not stored";
    normdefaults::setConfigFile(QString());
}

// A default library that cannot be used is named in a message when the
// window opens; the status bar says "就绪" again and the tree stays empty.
// A FIFO is refused at once instead of stalling the window.
TEST(NormPaneLoad, AnUnusableLibraryIsNamedAndTheStatusBarIsReady)
{
    app();
    QTemporaryDir dir;
    const QString good = writeLibrary(dir, "good.DEK", smallLibraryRows());
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();
    auto write = [&](const char *name, const QByteArray &content) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    const QString worksheet = dir.filePath("sheet.DEK");
    {
        // A real worksheet saved under a .DEK name: a file the sheet format accepts but which is
        // no library.
        Worksheet sheet(Settings::instance());
        sheet.applyNewContent();
        QString error;
        ASSERT_TRUE(sheetfile::save(sheet, worksheet, &error)) << error.toStdString();
    }
    const QString fifo = dir.filePath("fifo.DEK");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The cases are a missing file, the first half of a valid library, a repeated 9-byte pattern,
    // a directory, a worksheet and a FIFO.
    const QString cases[] = {
        dir.filePath("missing.DEK"),
        write("cut.DEK", bytes.left(bytes.size() / 2)),
        write("random.DEK", QByteArray("\x8f\x01\xfe{\"x\0\x13", 9).repeated(50)),
        dir.path(),
        worksheet,
        fifo,
    };
    const QString savedDek = Settings::instance().dek;
    for (const QString &path : cases) {
        SCOPED_TRACE(path.toStdString());
        Settings::instance().dek = path;
        // A fresh prompter and status sink for each case, so every count starts at zero.
        ScriptedPrompter prompter;
        PrompterScope scope(prompter);
        NullStatusSink status;
        TFrmChild window(&status);
        window.newWorksheet();
        window.show();
        ASSERT_EQ(prompter.texts().size(), 1);
        // The message shows the path with native separators.
        EXPECT_TRUE(prompter.texts().first().contains(QDir::toNativeSeparators(path)))
            << prompter.texts().first().toStdString();
        EXPECT_EQ(status.panelText(1), "就绪");
        EXPECT_EQ(window.findChild<QTreeWidget *>("TreeViewDe")->topLevelItemCount(), 0);
    }
    Settings::instance().dek = savedDek;
}
