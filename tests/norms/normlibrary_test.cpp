/*
 * Tests for NormLibrary: the outline it builds from marker rows, section ranges, item texts, code
 * and name search, and loading from files. Marker codes "#", "*" and "**" open a library, a
 * chapter and a section. Each section gets one child whose text is the row number just below the
 * section, and sectionRows takes that row. Loading reuses the same object while a file is
 * unchanged and refuses broken files and worksheets with a message naming the file.
 */
#include "norms/normlibrary.h"
#include "settings/settings.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include "normfixture.h"
#include "qtprinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// The outline as "text(children...)" so a whole tree compares in one line.
QString describe(const NormOutline &outline)
{
    // A std::function is needed because the lambda calls itself and a plain lambda cannot name
    // itself.
    std::function<QString(int)> node = [&](int index) {
        const OutlineNode &n = outline.nodes.at(index);
        QString s = n.text;
        if (!n.children.isEmpty()) {
            QStringList kids;
            for (int c : n.children)
                kids << node(c);
            s += u'(' + kids.join(u',') + u')';
        }
        return s;
    };
    QStringList top;
    for (int t : outline.topLevel)
        top << node(t);
    return top.join(u' ');
}

} // namespace

struct OutlineCase {
    const char *what;
    std::initializer_list<QStringList> rows;
    const char *expected;
};

TEST(NormLibrary, OutlineFollowsTheLoadRules)
{
    // A section's child text is the row after it: S1 on row 3 gives 4, and S2 on row 7 gives 8.
    const OutlineCase cases[] = {
        {"small library", smallLibraryRows(), "A(C1(S1(4)),C2(S2(8)))"},
        {"the last library row stands first; chapters go under the latest library",
         {{"#", "A"}, {"*", "CA"}, {"#", "B"}, {"*", "CB"}},
         "B(CB) A(CA)"},
        {"a chapter before any library is a top-level node at the end",
         {{"*", "C0"}, {"#", "A"}, {"*", "C1"}},
         "A(C1) C0"},
        {"a section before any chapter is top-level with its placeholder",
         {{"**", "S0"}, {"n", "x"}, {"#", "A"}},
         "A S0(2)"},
        {"marker rows with an empty name are skipped and change no current node",
         {{"#", "A"}, {"*", "C1"}, {"*", ""}, {"**", "S1"}, {"#", ""}, {"**", "S2"}},
         "A(C1(S1(5),S2(7)))"},
        {"rows with an empty column 1 make no node",
         {{"#", "A"}, {"", "B"}, {"*", "C"}},
         "A(C)"},
        {"no marker row gives an empty outline", {{"1-1", "x", "m", "1"}}, ""},
    };
    for (const OutlineCase &c : cases) {
        const auto library = makeLibrary(c.rows);
        EXPECT_EQ(describe(library->outline()), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST(NormLibrary, SectionsEndAtTheNextMarkerAndKeepEmptyRows)
{
    const auto library = makeLibrary({{"#", "A"}, {"*", "C"}, {"**", "S"}, {"1-1", "a"}, {"", ""},
                                      {"1-2", "", "m"}, {"**", "T"}, {"2-1", "b"}});
    // Starting at row 4, the rows 1-1, the empty row and 1-2 are taken, and the range stops before
    // section T on row 7.
    EXPECT_EQ(library->sectionRows(4), (QVector<int>{4, 5, 6}));
    // T is on row 7, so its range starts at 8, the last row, and holds just that row.
    EXPECT_EQ(library->sectionRows(8), QVector<int>{8});
    EXPECT_TRUE(library->sectionRows(9).isEmpty()) << "a section on the last row has no norms";
    // Row 6 has code 1-2, an empty name, unit m and no price, joined with a backslash between each
    // pair.
    EXPECT_EQ(library->itemText(6), "1-2\\\\m\\") << "empty parts keep their backslashes";
    EXPECT_EQ(library->itemText(5), "\\\\\\");
}

TEST(NormLibrary, CodeLookupTakesTheFirstRowFromRowTwoExactly)
{
    // Row 1 holds ONLY1, rows 2 and 4 both hold 1-1, row 5 has an empty code, and row 6 is a
    // marker.
    const auto library = makeLibrary({{"ONLY1", "title"}, {"1-1", "a"}, {"A-1", "b"},
                                      {"1-1", "again"}, {"", "empty code"}, {"#", "lib"}});
    EXPECT_EQ(library->findCode("1-1"), 2) << "first occurrence wins";
    EXPECT_EQ(library->findCode("ONLY1"), -1) << "row 1 is not searched";
    EXPECT_EQ(library->findCode("a-1"), -1) << "case-sensitive";
    EXPECT_EQ(library->findCode(QStringLiteral("１-1")), -1) << "full width differs";
    EXPECT_EQ(library->findCode(" 1-1"), -1) << "no trimming";
    EXPECT_EQ(library->findCode(""), 5) << "the empty text is looked up like any code";
    EXPECT_EQ(library->findCode("#"), 6) << "marker rows are rows like others";
}

TEST(NormLibrary, NameSearchIsCaseSensitiveAndIncludesMarkerRows)
{
    // Rows 1 and 3 contain 砖, and only row 5 is lower-case brick; the search matches part of a
    // name.
    const auto library = makeLibrary({{"#", "砖库"}, {"*", "砌筑"}, {"1", "砖墙"}, {"2", "Brick"},
                                      {"3", "brick"}, {"4", "混凝土"}});
    EXPECT_EQ(library->findNames("砖"), (QVector<int>{1, 3}));
    EXPECT_EQ(library->findNames("brick"), QVector<int>{5});
    EXPECT_TRUE(library->findNames("").isEmpty()) << "an empty text matches nothing";
}

TEST(NormLibrary, BrokenFilesNameTheFileAndSameFileIsShared)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("broken.DEK");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text stops partway, so the file cannot be parsed.
        f.write("{\"format\":\"tarvo-grid\",\"version\":1,\"rows\":");
    }
    QString error;
    EXPECT_EQ(NormLibrary::load(bad, &error), nullptr);
    EXPECT_TRUE(error.contains("broken.DEK")) << error.toStdString();
    EXPECT_EQ(NormLibrary::load(dir.filePath("missing.DEK"), &error), nullptr);

    const QString good = writeLibrary(dir, "good.DEK", smallLibraryRows());
    const auto first = NormLibrary::load(good, &error);
    ASSERT_NE(first, nullptr) << error.toStdString();
    // Loading the same unchanged path gives back the same shared object.
    EXPECT_EQ(NormLibrary::load(good, &error), first) << "an unchanged file is shared";
    writeLibrary(dir, "good.DEK", {{"#", "changed"}, {"*", "C"}, {"**", "S"}, {"x", "y"}});
    const auto changed = NormLibrary::load(good, &error);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, first) << "a changed file is read again";
    // name(1) reads the name on row 1 of the rewritten file.
    EXPECT_EQ(changed->name(1), "changed");
}

// Worksheets are grid files too; naming one as the library is refused.
TEST(NormLibraryLoad, RefusesAWorksheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.DEK");
    // A worksheet saved with sheetfile is still a grid file, so the refusal has to come from its
    // content.
    Worksheet sheet(Settings::instance());
    sheet.applyNewContent();
    QString error;
    ASSERT_TRUE(sheetfile::save(sheet, path, &error)) << error.toStdString();
    EXPECT_EQ(NormLibrary::load(path, &error), nullptr);
    EXPECT_TRUE(error.contains("sheet.DEK")) << error.toStdString();
    EXPECT_TRUE(error.contains("工程量计算表")) << error.toStdString();
}
