/*
 * Checks gridfile, which turns a DataGrid into bytes or a file and back. Seeded random grids from
 * fillRandom() must load back equal under sameGrid() and must re-encode to the same bytes.
 * fillSmall() builds a fixed grid, and edited() changes one substring of its encoding at a time to
 * make a corpus of broken files. Every broken, truncated, oversized or missing input must be
 * refused with a reason that names the file, and the target grid must stay unchanged and hear no
 * notification. A good load replaces the whole target and is announced as a reset. Saving refuses
 * what the reader would refuse and keeps the previous file.
 */
#include "platform/datagrid.h"
#include "platform/gridfile.h"

#include "gridcompare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace tarvo;
using tarvo::testing::sameGrid;

namespace {

// Starts from a default CellStyle and applies one change, so each case names only the field it
// cares about.
CellStyle styleWith(std::function<void(CellStyle &)> change)
{
    CellStyle s;
    change(s);
    return s;
}

// A small grid with a bit of everything, the base that the broken files below
// are made from.
void fillSmall(DataGrid &grid)
{
    grid.setColCount(4);
    grid.setRowCount(3);
    // Text and style setters take the column first, then the row, as the loops in fillRandom()
    // show.
    grid.setText(0, 0, QStringLiteral("序号"));
    grid.setText(1, 1, QStringLiteral("墙"));
    // In the encoded file this cell appears as ["",2], empty text with style index 2. The table
    // holds three styles, so CellStyleOutside's 3 is the first index out of range.
    grid.setCellStyle(2, 1, styleWith([](CellStyle &s) { s.bold = true; }));
    grid.setColumnStyle(3, styleWith([](CellStyle &s) { s.hAlign = HAlign::Right; }));
    // Encoded as "hiddenCols":[3]. With four columns, HiddenColumnOutside's 4 is one past the last
    // column.
    grid.setColHidden(3, true);
    grid.setRowHeight(2, 40);
    // QRect(x, y, width, height) covers columns 0-1 of row 2. The file writes it as [0,2,1,2],
    // which is left, top, right, bottom, and the merge cases below edit exactly that text.
    grid.addMergedArea(QRect(0, 2, 2, 1));
}

QByteArray smallFile()
{
    DataGrid grid;
    fillSmall(grid);
    return gridfile::toBytes(grid);
}

QString randomText(std::mt19937 &rng)
{
    // Plain, Chinese, JSON specials, control characters, NUL, a character
    // outside the BMP, lone surrogates and byte order marks: everything a
    // cell may hold.
    static const QString pieces[] = {
        QStringLiteral("3.6*2.4"), QStringLiteral("墙[一层]"), QStringLiteral("\""), QStringLiteral("\\"),
        QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"), QString(QChar(0)),
        QString(QChar(1)), QString(QChar(0x7F)), QStringLiteral("😀"), QString(QChar(0xD800)),
        QString(QChar(0xDFFF)), QStringLiteral(" "), QStringLiteral("/"), QStringLiteral("\u2028"),
        QStringLiteral("SUM(a)"), QStringLiteral("|||工程量计算表|0|0|0|0.00"), QString(QChar(0xFFFF)),
        QString(QChar(0xFEFF)), // a byte order mark is text inside a cell
    };
    // Zero to five pieces per cell, so empty cells occur too. Pieces can also meet in new ways: a
    // lone 0xD800 followed by 0xDFFF forms one valid pair.
    std::uniform_int_distribution<int> count(0, 5);
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    QString text;
    for (int n = count(rng); n > 0; --n)
        text += pieces[pick(rng)];
    return text;
}

// Each field is drawn at random. fontSize is 0 half the time and 8 to 11 otherwise. The background
// gets a random alpha half the time, so part-transparent colours are covered. The quoted font name
// covers escaping inside names.
CellStyle randomStyle(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> bit(0, 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> four(0, 3);
    CellStyle s;
    if (bit(rng))
        s.fontName = bit(rng) ? QStringLiteral("宋体") : QStringLiteral("Noto \"Sans\"");
    s.fontSize = bit(rng) ? 0 : four(rng) + 8;
    s.bold = bit(rng);
    s.italic = bit(rng);
    s.underline = bit(rng);
    s.strikeOut = bit(rng);
    if (bit(rng))
        s.fontColor = QColor(byte(rng), byte(rng), byte(rng));
    if (bit(rng))
        s.background = QColor(byte(rng), byte(rng), byte(rng), bit(rng) ? 255 : byte(rng));
    // HAlign and VAlign are both cast from 0 to 3, so this assumes four values each.
    s.hAlign = HAlign(four(rng));
    s.vAlign = VAlign(four(rng));
    s.locked = bit(rng);
    s.wrap = bit(rng);
    return s;
}

// The generator is seeded and every draw happens in a fixed order, so one seed always gives the
// same grid. The broken-file test relies on this to build an identical reference grid.
void fillRandom(DataGrid &grid, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> size(0, 14);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> pixels(0, 400);
    // Up to 14 columns and 0, 3, ..., 42 rows. Either count may be 0, which covers empty grids.
    grid.setColCount(size(rng));
    grid.setRowCount(size(rng) * 3);
    // The +1 keeps the default row height at least 1, which the reader requires (see
    // ZeroDefaultRowHeight). Column widths below may be 0.
    grid.setDefaultRowHeight(pixels(rng) + 1);
    // Six styles are shared between columns and cells, so the same style is set in several places.
    QVector<CellStyle> pool;
    for (int i = 0; i < 6; ++i)
        pool.append(randomStyle(rng));
    std::uniform_int_distribution<int> pickStyle(0, int(pool.size()) - 1);
    for (int c = 0; c < grid.colCount(); ++c) {
        grid.setColWidth(c, pixels(rng));
        grid.setColHidden(c, percent(rng) < 20);
        if (percent(rng) < 50)
            grid.setColumnStyle(c, pool[pickStyle(rng)]);
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (percent(rng) < 30)
            grid.setRowHeight(r, pixels(rng) + 1);
        for (int c = 0; c < grid.colCount(); ++c) {
            if (percent(rng) < 60)
                grid.setText(c, r, randomText(rng));
            if (percent(rng) < 25)
                grid.setCellStyle(c, r, pool[pickStyle(rng)]);
        }
    }
    // Styles that were set and cleared again stay in the grid's table but
    // must not matter for the file.
    if (grid.colCount() > 0 && grid.rowCount() > 0) {
        grid.setCellStyle(0, 0, randomStyle(rng));
        grid.clearCellStyle(0, 0);
    }
    // Up to four merges are tried. n % 2 picks a height of 1 or 2, for example n=1 gives a 2x2
    // area. Each merge starts at least one column and one row before the edge so it fits. An area
    // that would overlap an earlier merge is skipped, because overlapping merges are refused on
    // reading.
    for (int n = 0; n < 4 && grid.colCount() > 1 && grid.rowCount() > 1; ++n) {
        std::uniform_int_distribution<int> col(0, grid.colCount() - 2);
        std::uniform_int_distribution<int> row(0, grid.rowCount() - 2);
        const QRect area(col(rng), row(rng), 2, 1 + n % 2);
        bool free = true;
        for (const QRect &m : grid.mergedAreas())
            free = free && !m.intersects(area);
        if (free)
            grid.addMergedArea(area);
    }
}

} // namespace

TEST(GridFileRoundTrip, RandomGridsComeBackExactlyAndWriteStably)
{
    // SCOPED_TRACE names the failing seed. The second toBytes() must match byte for byte, so
    // encoding is stable and a load keeps everything the writer emitted.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        DataGrid grid;
        fillRandom(grid, seed);
        const QByteArray bytes = gridfile::toBytes(grid);
        DataGrid back;
        QString why;
        ASSERT_TRUE(gridfile::fromBytes(bytes, back, &why)) << why.toStdString();
        EXPECT_TRUE(sameGrid(grid, back));
        EXPECT_EQ(gridfile::toBytes(back), bytes);
    }
}

TEST(GridFileRoundTrip, ReplacesEverythingTheTargetHeld)
{
    // The target starts as 20 x 50 with a merge at column 15, row 40, far larger than the small
    // file. Any size, text, style or merge left over would make sameGrid() fail.
    DataGrid target;
    fillRandom(target, 99);
    target.setColCount(20);
    target.setRowCount(50);
    target.addMergedArea(QRect(15, 40, 3, 3));

    DataGrid small;
    fillSmall(small);
    ASSERT_TRUE(gridfile::fromBytes(gridfile::toBytes(small), target, nullptr));
    EXPECT_TRUE(sameGrid(small, target));
}

TEST(GridFileRoundTrip, FilesOnDisk)
{
    QTemporaryDir dir;
    // The file name is non-ASCII, so save and load must handle such paths.
    const QString path = dir.filePath(QStringLiteral("图纸.Fac"));
    DataGrid grid;
    fillRandom(grid, 7);
    QString error;
    ASSERT_TRUE(gridfile::save(grid, path, &error)) << error.toStdString();
    DataGrid back;
    ASSERT_TRUE(gridfile::load(back, path, &error)) << error.toStdString();
    EXPECT_TRUE(sameGrid(grid, back));
}

// Loading is a size change of the target and a reset for its views, but no
// text change; the target keeps its handlers.
TEST(GridFileLoad, NotifiesAsANewDocument)
{
    // The handlers and the autoRowHeight setting are installed before the load and checked after
    // it, so a load must keep them.
    DataGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    int textChanges = 0;
    int sizeChanges = 0;
    int resets = 0;
    int aboutToReset = 0;
    grid.setTextChangedHandler([&](int, int) { ++textChanges; });
    grid.setSizeChangedHandler([&] { ++sizeChanges; });
    grid.setAutoRowHeight(true);
    QObject::connect(&grid, &DataGrid::gridAboutToReset, [&] { ++aboutToReset; });
    QObject::connect(&grid, &DataGrid::gridReset, [&] {
        ++resets;
        // Checked inside the handler, so the new content must already be in place when gridReset
        // is emitted.
        EXPECT_EQ(grid.rowCount(), 3); // views reread the new content
    });

    ASSERT_TRUE(gridfile::fromBytes(smallFile(), grid, nullptr));
    EXPECT_EQ(textChanges, 0);
    EXPECT_EQ(sizeChanges, 1);
    EXPECT_EQ(aboutToReset, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(grid.autoRowHeight());

    grid.setText(1, 1, QStringLiteral("x"));
    EXPECT_EQ(textChanges, 1);

    // While updates are suspended the views hear of it when they resume.
    grid.beginUpdate();
    ASSERT_TRUE(gridfile::fromBytes(smallFile(), grid, nullptr));
    // Nothing is emitted while updates are suspended. endUpdate() then brings exactly one reset
    // and one size change, and still no text change.
    EXPECT_EQ(resets, 1);
    grid.endUpdate();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(sizeChanges, 2);
    EXPECT_EQ(textChanges, 1);
}

TEST(GridFileLoad, TheTakenOverGridIsLeftEmpty)
{
    DataGrid source;
    fillSmall(source);
    DataGrid expected;
    fillSmall(expected);
    DataGrid target;
    // assignContents() moves everything out of source. It is left with no rows, columns or merges,
    // and its style table holds only the default style.
    target.assignContents(std::move(source));
    EXPECT_TRUE(sameGrid(expected, target));
    EXPECT_EQ(source.rowCount(), 0);
    EXPECT_EQ(source.colCount(), 0);
    EXPECT_TRUE(source.mergedAreas().isEmpty());
    EXPECT_EQ(source.styleTable(), QVector<CellStyle>{CellStyle{}});
}

struct BrokenCase {
    const char *name;
    QByteArray bytes;
    // Matched as a substring of the error, so a case quotes only the distinctive part.
    const char *reason; // a part of the expected reason
};

// gtest prints a parameter through this, so failures show the case name rather than the raw bytes.
void PrintTo(const BrokenCase &c, std::ostream *os)
{
    *os << c.name;
}

// The small file with one piece replaced.
QByteArray edited(const char *from, const char *to)
{
    // Only the first occurrence of from is replaced, so each edit depends on the exact text the
    // writer produces for fillSmall(). A string that no longer appears fails the test and prints
    // the whole file.
    QByteArray bytes = smallFile();
    const qsizetype at = bytes.indexOf(from);
    if (at < 0)
        ADD_FAILURE() << "the small file has no " << from << ":\n" << bytes.toStdString();
    return bytes.replace(at, qsizetype(strlen(from)), to);
}

class GridFileBroken : public ::testing::TestWithParam<BrokenCase>
{
};

// Every broken file is refused with a reason and a message naming the file,
// and the grid it was to be loaded into is left exactly as it was.
TEST_P(GridFileBroken, IsRefusedAndLeavesTheGridAlone)
{
    // The file is written to disk so the full load path runs, including reading the file and
    // building the message.
    const BrokenCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("坏文件.Fac"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();

    // Same seed, same grid: grid is the load target, and before is an untouched copy to compare
    // with afterwards.
    DataGrid grid;
    fillRandom(grid, 3);
    DataGrid before;
    fillRandom(before, 3);
    int sizeChanges = 0;
    // A refused load must not even report a size change.
    grid.setSizeChangedHandler([&] { ++sizeChanges; });

    QString error;
    EXPECT_FALSE(gridfile::load(grid, path, &error));
    // The path is expected in native separators, the form a user sees.
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    EXPECT_TRUE(sameGrid(before, grid));
    EXPECT_EQ(sizeChanges, 0);
}

// Each case breaks one rule of the small file. The edits rely on the writer's compact form: rows
// before cols, and no blank after a colon. In TooManyCells, 2442 x 4096 = 10,002,432 cells must be
// refused before the stray "x" and the second "cols" that the edit leaves behind, while 4096
// columns alone is allowed and 4097 is not. MembersOutOfOrder shows that member order is enforced.
// Truncated cuts the file 12 bytes after "cells" begins.
INSTANTIATE_TEST_SUITE_P(
    Corpus, GridFileBroken,
    ::testing::Values(
        BrokenCase{"EmptyFile", "", "文件是空的"},
        BrokenCase{"NotJson", "PK\x03\x04 binary", "不是 Tarvo 表格文件"},
        BrokenCase{"OtherJson", R"({"name":"x","version":1})", "不是 Tarvo 表格文件"},
        BrokenCase{"JsonArray", "[1,2,3]", "不是 Tarvo 表格文件"},
        BrokenCase{"OtherFormatName", edited("tarvo-grid", "excel"), "不是 Tarvo 表格文件"},
        BrokenCase{"NewerVersion", edited("\"version\":1", "\"version\":2"), "格式版本 2"},
        BrokenCase{"VersionZero", edited("\"version\":1", "\"version\":0"), "格式版本无效"},
        BrokenCase{"VersionAsText", edited("\"version\":1", "\"version\":\"1\""), "格式版本应为整数"},
        BrokenCase{"VersionFraction", edited("\"version\":1", "\"version\":1.5"), "应为整数"},
        BrokenCase{"TooManyColumns", edited("\"cols\":4", "\"cols\":4097"), "列数超出范围"},
        BrokenCase{"TooManyCells", edited("\"rows\":3", "\"rows\":2442,\"cols\":4096,\"x\":3"), "单元格太多"},
        BrokenCase{"HugeRowCount", edited("\"rows\":3", "\"rows\":99999999999999"), "行数超出范围"},
        BrokenCase{"OverlongNumber", edited("\"rows\":3", "\"rows\":9999999999999999999999"), "行数超出范围"},
        BrokenCase{"NegativeRows", edited("\"rows\":3", "\"rows\":-1"), "行数超出范围"},
        BrokenCase{"RowsAsText", edited("\"rows\":3", "\"rows\":\"3\""), "行数应为整数"},
        BrokenCase{"LeadingZero", edited("\"rows\":3", "\"rows\":03"), "不能以 0 开头"},
        BrokenCase{"MoreRowsThanCells", edited("\"rows\":3", "\"rows\":4"), "“rowHeights”有 3 项，应为 4 项"},
        BrokenCase{"FewerColumnsThanWidths", edited("\"cols\":4", "\"cols\":3"), "“colWidths”的项数多于 3"},
        BrokenCase{"NegativeWidth", edited("\"colWidths\":[73", "\"colWidths\":[-5"), "列宽超出范围"},
        BrokenCase{"AbsurdWidth", edited("\"colWidths\":[73", "\"colWidths\":[99999"), "列宽超出范围"},
        BrokenCase{"NegativeRowHeight", edited("\"rowHeights\":[0", "\"rowHeights\":[-20"), "行高超出范围"},
        BrokenCase{"ZeroDefaultRowHeight", edited("\"defaultRowHeight\":19", "\"defaultRowHeight\":0"),
                   "默认行高超出范围"},
        BrokenCase{"HiddenColumnOutside", edited("\"hiddenCols\":[3]", "\"hiddenCols\":[4]"), "隐藏列的列号超出范围"},
        BrokenCase{"HiddenColumnTwice", edited("\"hiddenCols\":[3]", "\"hiddenCols\":[3,3]"), "递增且不重复"},
        BrokenCase{"ColumnStyleOutside", edited("\"colStyles\":[0", "\"colStyles\":[7"), "列样式序号超出范围"},
        BrokenCase{"CellStyleOutside", edited("[\"\",2]", "[\"\",3]"), "单元格的样式序号超出范围"},
        BrokenCase{"CellStyleNegative", edited("[\"\",2]", "[\"\",-1]"), "单元格的样式序号超出范围"},
        BrokenCase{"CellAsNumber", edited("\"墙\"", "42"), "单元格应为文字或 [文字, 样式序号]"},
        BrokenCase{"CellTriple", edited("[\"\",2]", "[\"\",2,2]"), "单元格应为 [文字, 样式序号]"},
        BrokenCase{"RowWiderThanGrid", edited("[\"序号\"]", "[\"序号\",\"\",\"\",\"\",\"\"]"), "单元格多于列数"},
        BrokenCase{"MissingRow", edited(",\n[\"\",\"墙\",[\"\",2]]", ""), "单元格只有 2 行"},
        BrokenCase{"BoldAsText", edited("\"bold\":true", "\"bold\":\"yes\""), "应为 true 或 false"},
        BrokenCase{"NamedColour", edited("\"bold\":true", "\"color\":\"red\""), "颜色应为"},
        BrokenCase{"BadAlignment", edited("\"hAlign\":\"right\"", "\"hAlign\":\"middle\""), "“hAlign”应为"},
        BrokenCase{"UnknownStyleMember", edited("\"bold\":true", "\"blink\":true"), "未知的字段“blink”"},
        BrokenCase{"DuplicateStyleMember", edited("\"bold\":true", "\"bold\":true,\"bold\":false"), "重复"},
        BrokenCase{"HugeFontSize", edited("\"bold\":true", "\"size\":100000"), "字号超出范围"},
        BrokenCase{"StylesNotArray", edited("\"styles\":[", "\"styles\":{\"a\":["), "“styles”应为数组"},
        BrokenCase{"MembersOutOfOrder", edited("\"rows\":3,\"cols\":4", "\"cols\":4,\"rows\":3"),
                   "应为字段“rows”"},
        BrokenCase{"UnknownMember", edited("\"merges\":[[0,2,1,2]]}", "\"merges\":[[0,2,1,2]],\"extra\":1}"),
                   "未知的字段“extra”"},
        BrokenCase{"MergeOfOneCell", edited("[0,2,1,2]", "[1,1,1,1]"), "只有一个单元格"},
        BrokenCase{"MergeOutside", edited("[0,2,1,2]", "[2,2,4,2]"), "合并区域的右列超出范围"},
        BrokenCase{"MergeInverted", edited("[0,2,1,2]", "[1,2,0,2]"), "合并区域的右列超出范围"},
        BrokenCase{"DuplicateMerges", edited("[0,2,1,2]", "[0,2,1,2],[0,2,1,2]"), "互相重叠"},
        BrokenCase{"OverlappingMerges", edited("[0,2,1,2]", "[0,1,1,2],[1,0,2,1]"), "互相重叠"},
        BrokenCase{"MergeTooShort", edited("[0,2,1,2]", "[0,2,1]"), "合并区域应为"},
        BrokenCase{"TrailingGarbage", smallFile() + "{}", "多余的内容"},
        BrokenCase{"TrailingComma", edited("\"hiddenCols\":[3]", "\"hiddenCols\":[3,]"), "隐藏列的列号"},
        BrokenCase{"InvalidUtf8", edited("墙", "\xC0\xAF"), "不是有效的 UTF-8"},
        BrokenCase{"EncodedSurrogate", edited("墙", "\xED\xA0\x80"), "不是有效的 UTF-8"},
        BrokenCase{"RawLineBreakInText", edited("墙", "a\nb"), "控制字符"},
        BrokenCase{"BadEscape", edited("墙", "\\x41"), "无效的转义字符"},
        BrokenCase{"ShortUnicodeEscape", edited("墙", "\\u12"), "无效的 \\u 转义"},
        BrokenCase{"Truncated", smallFile().left(smallFile().indexOf("\"cells\"") + 12), "文件不完整"}),
    [](const ::testing::TestParamInfo<BrokenCase> &info) { return std::string(info.param.name); });

TEST(GridFileBroken, EveryTruncationIsRefused)
{
    // The first random grid of a fair size, with styles, cells and merges.
    QByteArray bytes;
    // Seeds from 11 upward are tried until the encoding has at least 3000 bytes and contains
    // "]]}". The small file shows that "]]}" is how a non-empty merges list ends the file.
    for (unsigned seed = 11; bytes.size() < 3000 || !bytes.contains("]]}"); ++seed) {
        DataGrid rich;
        fillRandom(rich, seed);
        bytes = gridfile::toBytes(rich);
    }
    // Cuts before the "version" member may be refused for another reason, so only later cuts must
    // report an incomplete file.
    const qsizetype formatEnd = bytes.indexOf("\"version\"");
    // Everything but the final line break is needed.
    for (qsizetype length = 0; length < bytes.size() - 1; ++length) {
        DataGrid grid;
        QString why;
        // Every prefix up to the last byte but one, starting with the empty one, must be refused,
        // and the target must be left with no rows.
        ASSERT_FALSE(gridfile::fromBytes(bytes.left(length), grid, &why)) << length;
        EXPECT_EQ(grid.rowCount(), 0);
        if (length > formatEnd) {
            EXPECT_TRUE(why.contains(QStringLiteral("文件不完整"))) << length << ": " << why.toStdString();
        }
    }
}

TEST(GridFileBroken, FileLargerThanTheLimitIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.Fac"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A sparse file: no disk space, but a size above the limit.
    ASSERT_TRUE(file.resize(gridfile::kMaxFileBytes + 1));
    file.close();
    DataGrid grid;
    QString error;
    EXPECT_FALSE(gridfile::load(grid, path, &error));
    // The message must name both the cause and the file.
    EXPECT_TRUE(error.contains(QStringLiteral("文件太大"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path)));
}

TEST(GridFileBroken, MissingFileAndFolderAreNamed)
{
    QTemporaryDir dir;
    DataGrid grid;
    QString error;
    const QString missing = dir.filePath(QStringLiteral("没有.Fac"));
    EXPECT_FALSE(gridfile::load(grid, missing, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(missing)));
    // Loading a directory is refused with a message about a folder rather than a read failure.
    EXPECT_FALSE(gridfile::load(grid, dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("文件夹")));
}

// What the reader would refuse is not written, and the previous file stays;
// just inside each limit the file is written and reads back.
TEST(GridFileSave, WritesNothingTheReaderRefuses)
{
    // Cases sit on both sides of a limit: kMaxColumns, kMaxFontSize and kMaxPixels for a width are
    // each accepted, and each + 1 is refused. A font name one character too long and a row one
    // pixel too high are only checked for refusal.
    struct Case {
        const char *name;
        std::function<void(DataGrid &)> change;
        bool fits;
    };
    const Case cases[] = {
        {"widest", [](DataGrid &g) { g.setColCount(gridfile::kMaxColumns); }, true},
        {"too wide", [](DataGrid &g) { g.setColCount(gridfile::kMaxColumns + 1); }, false},
        {"largest font",
         [](DataGrid &g) { g.setCellStyle(1, 1, styleWith([](CellStyle &s) { s.fontSize = gridfile::kMaxFontSize; })); },
         true},
        {"font too large",
         [](DataGrid &g) { g.setCellStyle(1, 1, styleWith([](CellStyle &s) { s.fontSize = gridfile::kMaxFontSize + 1; })); },
         false},
        {"font name too long",
         [](DataGrid &g) {
             g.setColumnStyle(2, styleWith([](CellStyle &s) { s.fontName = QString(gridfile::kMaxFontNameLength + 1, u'x'); }));
         },
         false},
        {"widest column", [](DataGrid &g) { g.setColWidth(1, gridfile::kMaxPixels); }, true},
        {"column too wide", [](DataGrid &g) { g.setColWidth(1, gridfile::kMaxPixels + 1); }, false},
        {"row too high", [](DataGrid &g) { g.setRowHeight(1, gridfile::kMaxPixels + 1); }, false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limit.Fac"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataGrid grid;
        fillSmall(grid);
        c.change(grid);
        // The target file first holds "previous", so a refused save can be shown to leave it
        // intact rather than truncated or replaced.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
        old.close();
        QString error;
        EXPECT_EQ(gridfile::save(grid, path, &error), c.fits) << error.toStdString();
        if (!c.fits) {
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "previous");
            continue;
        }
        DataGrid back;
        ASSERT_TRUE(gridfile::load(back, path, &error)) << error.toStdString();
        // A save that fits must read back equal, so the limits of writer and reader agree.
        EXPECT_TRUE(sameGrid(back, grid));
    }
}
