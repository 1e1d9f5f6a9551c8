/*
 * Checks how formula templates are loaded and split into fields. With no template file,
 * loadFormulaTemplates returns the built-in list: a notice, the header and five entries. Otherwise
 * it reads a "Formula.dat", matched in any letter case, from the first folder in the list that has
 * one. The file is decoded as UTF-8, with or without BOM, or as GBK, and its non-blank lines
 * follow the header. Damaged or unreadable files fall back to the built-ins with an error naming
 * the path. FormulaTemplate::fromLine then splits a line on backslashes into variable, item name,
 * formula and description.
 */
#include "formula/formulatemplates.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace tarvo;

namespace {

// A fatal ASSERT here returns only from this helper, so the calling test goes on and fails later
// at the load it depends on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Identical to the built-in YM entry, which the first test compares at index 5, so it also checks
// that built-in text.
const QString kCircle = QStringLiteral("YM \\ 圆面积公式 \\ 0.7854*D^2 \\D:直径");
// The leading and trailing spaces and the comma in the description check that file lines come back
// exactly as written, not trimmed or split.
const QString kBeam = QStringLiteral("  LL \\ 梁长 \\ a+b*2 \\ a,b  ");

} // namespace

// Both folders exist but are empty. Seven lines are expected: the notice, the header, then five
// entries, whose variable names are read back through fromLine.
TEST(FormulaTemplates, WithoutAFileTheBuiltInsAreListed)
{
    QTemporaryDir program, user;
    const FormulaTemplateList list = loadFormulaTemplates({program.path(), user.path()});
    EXPECT_TRUE(list.builtIn);
    EXPECT_TRUE(list.error.isEmpty());
    ASSERT_EQ(list.lines.size(), 7);
    EXPECT_EQ(list.lines[0], builtInTemplateNotice());
    EXPECT_EQ(list.lines[1], formulaTemplateHeader());
    QStringList names;
    for (int i = 2; i < 7; ++i)
        names << FormulaTemplate::fromLine(list.lines[i]).variable;
    EXPECT_EQ(names, (QStringList{"SM", "GM", "PM", "YM", "OM"}));
    EXPECT_EQ(list.lines[5], kCircle);
}

TEST(FormulaTemplates, ReadsNonBlankLinesUnchangedInUtf8AndGbk)
{
    // The content has CRLF endings, an empty line, a whitespace-only line and trailing newlines.
    // All of them must vanish, leaving just the header and the two entries.
    const QString content = kCircle + "\r\n\r\n   \r\n" + kBeam + "\n\n";
    QStringEncoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    const struct {
        const char *name;
        QByteArray bytes;
    } encodings[] = {
        {"utf-8", content.toUtf8()},
        {"utf-8 with BOM", "\xEF\xBB\xBF" + content.toUtf8()},
        {"gbk", gbk.encode(content)},
    };
    // The same text is written in each encoding into a fresh folder. The result must not depend on
    // the encoding, and path must name the file that was read.
    for (const auto &e : encodings) {
        SCOPED_TRACE(e.name);
        QTemporaryDir dir;
        writeFile(dir.filePath("Formula.dat"), e.bytes);
        const FormulaTemplateList list = loadFormulaTemplates({dir.path()});
        EXPECT_FALSE(list.builtIn);
        EXPECT_TRUE(list.error.isEmpty());
        EXPECT_EQ(list.path, dir.filePath("Formula.dat"));
        EXPECT_EQ(list.lines, (QStringList{formulaTemplateHeader(), kCircle, kBeam}));
    }
}

TEST(FormulaTemplates, ProgramFolderFirstThenUserFolder)
{
    QTemporaryDir program, user;
    // Only the user folder has a file, and its name is upper case. lines.value(1) returns an empty
    // string instead of failing if the list is shorter.
    writeFile(user.filePath("FORMULA.DAT"), "U \\ user \\ 1\n");
    FormulaTemplateList list = loadFormulaTemplates({program.path(), user.path()});
    EXPECT_EQ(list.lines.value(1), "U \\ user \\ 1"); // any letter case of the name

    // Once the program folder also has a file, that file is read and the user file is ignored.
    writeFile(program.filePath("Formula.dat"), "P \\ program \\ 2\n");
    list = loadFormulaTemplates({program.path(), user.path()});
    EXPECT_EQ(list.lines.value(1), "P \\ program \\ 2");
    // An empty file is a file: just the header.
    writeFile(program.filePath("Formula.dat"), "");
    EXPECT_EQ(loadFormulaTemplates({program.path(), user.path()}).lines, QStringList{formulaTemplateHeader()});
}

// Each damaged file must be rejected as a whole. Rejection means the seven built-in lines and an
// error text holding the file path with native separators.
TEST(FormulaTemplates, DamagedFilesGiveTheBuiltInsAndAMessageNamingTheFile)
{
    // Ten bytes over kMaxFormulaFileSize, so the size check alone has to reject it.
    QByteArray huge(kMaxFormulaFileSize + 10, 'a');
    const struct {
        const char *name;
        QByteArray bytes;
    } damaged[] = {
        {"binary", QByteArray("SM \\ x \\ 1\n") + QByteArray("\x00\x01\x02\xFF\xFE", 5)},
        {"control characters", "A \\ b \\ 1\x07\x1B[0m\n"},
        {"too large", huge},
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.name);
        QTemporaryDir dir;
        writeFile(dir.filePath("Formula.dat"), d.bytes);
        const FormulaTemplateList list = loadFormulaTemplates({dir.path()});
        EXPECT_TRUE(list.builtIn);
        EXPECT_EQ(list.lines.size(), 7);
        EXPECT_TRUE(list.error.contains(QDir::toNativeSeparators(dir.filePath("Formula.dat"))))
            << list.error.toStdString();
    }

    QTemporaryDir dir; // a folder where the file should be
    // A directory named like the file cannot be read as one, and it must give the same built-in
    // fallback.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Formula.dat"));
    const FormulaTemplateList list = loadFormulaTemplates({dir.path()});
    EXPECT_TRUE(list.builtIn);
    EXPECT_TRUE(list.error.contains("Formula.dat"));

    // Bytes that are neither UTF-8 nor GBK still give text, never a failure.
    const std::optional<QStringList> odd = parseFormulaTemplateFile("A \\ \x80\xFF\xFE \\ 1\r\nB \\ c \\ 2\x1A garbage");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->size(), 2);
    EXPECT_EQ(odd->at(1), "B \\ c \\ 2");
}

TEST(FormulaTemplates, EntriesSplitIntoFields)
{
    FormulaTemplate t = FormulaTemplate::fromLine(kCircle);
    EXPECT_EQ(t.variable, "YM");
    EXPECT_EQ(t.itemName, "圆面积公式");
    EXPECT_EQ(t.formula, "0.7854*D^2");
    EXPECT_EQ(t.description, "D:直径");
    EXPECT_TRUE(t.canInsert());

    // Neither the header nor the notice counts as an insertable entry.
    EXPECT_FALSE(FormulaTemplate::fromLine(formulaTemplateHeader()).canInsert());
    EXPECT_FALSE(FormulaTemplate::fromLine(builtInTemplateNotice()).canInsert());
    // A line with a name but no formula field gets hasFormula false, and so cannot be inserted.
    t = FormulaTemplate::fromLine("AB \\ 只有名称");
    EXPECT_FALSE(t.hasFormula);
    EXPECT_FALSE(t.canInsert());
    // The C++ literal holds two adjacent backslashes, giving an empty item name. The fields are
    // trimmed, so the formula is "2*3" and the entry can still be inserted.
    t = FormulaTemplate::fromLine("  X\\\\ 2*3 ");
    EXPECT_TRUE(t.canInsert());
    EXPECT_EQ(t.itemName, "");
    EXPECT_EQ(t.formula, "2*3");
}
