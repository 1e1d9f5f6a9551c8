/*
 * Reads the grid file format with a strict, fixed-order grammar on top of JsonReader. Parser walks
 * the members in the one order toBytes writes them and fills the grid as it goes: shape and
 * default height, styles (interned into the grid's table), column widths, hidden columns and
 * column styles, row heights, cells in batches of rows, and finally merges. mStyles, mGridStyle
 * and mHeights carry what earlier members decided into later ones, which is why the member order
 * cannot change on one side only. Failures surface as JsonReader::Error, which unwinds the whole
 * parse. parse() turns that error into a message, and the half-filled grid is left for the caller
 * to drop.
 */
#include "platform/gridfileparser.h"

#include "platform/datagrid.h"
#include "platform/gridfile.h"
#include "platform/jsonreader.h"

#include <QVector>

#include <algorithm>

namespace tarvo::gridfileparser {

namespace {

using Kind = JsonReader::Kind;

// Rows are handed to the grid in batches, so the parsed rows and the grid's
// copy of them never both exist in full.
constexpr int kRowBatch = 4096;

// A key's position is both its case number in style() and its bit in the seen mask. Twelve keys
// fit in an unsigned mask; reordering this table means reordering the switch too.
const char *const kStyleKeys[] = {"font", "size", "bold", "italic", "underline", "strikeOut",
                                  "color", "background", "hAlign", "vAlign", "locked", "wrap"};

// Accepts both letter cases and returns -1 for any other character.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

class Parser
{
public:
    Parser(QByteArrayView bytes, DataGrid &grid) : r(bytes), g(grid) {}

    // file = '{' "format" ':' "tarvo-grid" ',' "version" ':' int
    //        ',' "rows" ':' int ',' "cols" ':' int ',' "defaultRowHeight" ':' int
    //        ',' "styles" ':' styles ',' "colWidths" ':' ints ',' "hiddenCols" ':' ints
    //        ',' "colStyles" ':' ints ',' "rowHeights" ':' ints
    //        ',' "cells" ':' rows ',' "merges" ':' merges '}'
    void run()
    {
        // A file that is not a JSON object, or whose first member is not the expected format name,
        // gets the not-ours message with offset -1, so a foreign JSON file is reported without a
        // byte position.
        if (r.peek() != Kind::Object)
            notOurs();
        r.enter('{');
        if (r.peek() != Kind::String || r.key() != QLatin1String("format"))
            notOurs();
        if (r.peek() != Kind::String || r.string() != QLatin1String(gridfile::kFormatName))
            notOurs();
        member("version");
        if (r.peek() != Kind::Number)
            r.fail(QStringLiteral("格式版本应为整数"));
        // The version is first read within a wide range, so that a newer version gets its own
        // message instead of a range error. For example, 2 gives the newer-program message, while
        // 0 or a negative number gives the invalid one.
        const qint64 version = r.integer(-999'999'999, 999'999'999, "格式版本");
        if (version > gridfile::kVersion)
            r.fail(QStringLiteral("文件由较新的程序保存（格式版本 %1），本程序只能读取版本 %2")
                       .arg(version)
                       .arg(gridfile::kVersion));
        if (version < 1)
            r.fail(QStringLiteral("格式版本无效：%1").arg(version));

        mRows = intMember("rows", 0, gridfile::kMaxRows, "行数");
        mCols = intMember("cols", 0, gridfile::kMaxColumns, "列数");
        // Held in qint64; up to 10,000,000 × 4096 cells are possible here before shapeProblem
        // refuses the shape.
        mCells = qint64(mRows) * mCols;
        if (const QString problem = gridfile::shapeProblem(mRows, mCols); !problem.isEmpty())
            r.fail(problem);
        // Offset -1 makes parse() report the message alone, with no byte position.
        if (const QString problem = gridfile::memoryProblem(mRows, mCols); !problem.isEmpty())
            throw JsonReader::Error{-1, problem, false};
        // endUpdate is reached only when the whole file parses. On failure the grid stays inside
        // the update, which is acceptable because the caller drops it.
        g.beginUpdate();
        g.setColCount(mCols);
        // The default height must be at least 1, while column widths and row heights below may be
        // 0.
        g.setDefaultRowHeight(intMember("defaultRowHeight", 1, gridfile::kMaxPixels, "默认行高"));

        member("styles");
        readStyles();
        member("colWidths");
        readInts(mCols, 0, gridfile::kMaxPixels, "colWidths", "列宽",
                 [this](int i, int v) { g.setColWidth(i, v); });
        member("hiddenCols");
        readHiddenCols();
        member("colStyles");
        // With no styles the maximum is -1, so any value is refused. Since colStyles must have
        // mCols entries, a file with columns needs at least one style.
        readInts(mCols, 0, int(mStyles.size()) - 1, "colStyles", "列样式序号",
                 [this](int i, int v) { g.setColumnStyle(i, mStyles.at(v)); });
        member("rowHeights");
        // Heights are held here until readCells, because the rows do not exist in the grid yet.
        mHeights.resize(mRows);
        readInts(mRows, 0, gridfile::kMaxPixels, "rowHeights", "行高",
                 [this](int i, int v) { mHeights[i] = v; });
        member("cells");
        readCells();
        member("merges");
        readMerges();
        // Once merges is read, another member is refused as unknown, and its key appears in the
        // message.
        if (r.more('}'))
            r.fail(QStringLiteral("未知的字段“%1”").arg(r.key()));
        r.end();
        g.endUpdate();
    }

private:
    [[noreturn]] void notOurs() const
    {
        throw JsonReader::Error{-1, QStringLiteral("不是 Tarvo 表格文件"), false};
    }

    // ',' '"name"' ':'
    void member(const char *name)
    {
        // more('}') consumes the comma before the next member. False means the object closed
        // before the expected member.
        if (!r.more('}'))
            r.fail(QStringLiteral("缺少字段“%1”").arg(QLatin1String(name)));
        const QString key = r.key();
        if (key != QLatin1String(name))
            r.fail(QStringLiteral("应为字段“%1”，却是“%2”").arg(QLatin1String(name), key.left(64)));
    }

    int intMember(const char *name, int min, int max, const char *what)
    {
        member(name);
        return int(r.integer(min, max, what));
    }

    // ints = '[' [ int { ',' int } ] ']', exactly `count` of them
    template<typename Store>
    void readInts(int count, int min, int max, const char *field, const char *what, Store store)
    {
        if (r.peek() != Kind::Array)
            r.fail(QStringLiteral("“%1”应为数组").arg(QLatin1String(field)));
        r.enter('[');
        int n = 0;
        if (!r.leaveIfEmpty(']')) {
            do {
                // Checked before storing, so store never receives an index at or past count; the
                // lambdas index mHeights and columns with it.
                if (n >= count)
                    r.fail(QStringLiteral("“%1”的项数多于 %2").arg(QLatin1String(field)).arg(count));
                store(n++, int(r.integer(min, max, what)));
            } while (r.more(']'));
        }
        if (n != count)
            r.fail(QStringLiteral("“%1”有 %2 项，应为 %3 项").arg(QLatin1String(field)).arg(n).arg(count));
    }

    // hiddenCols = '[' [ col { ',' col } ] ']', strictly ascending
    void readHiddenCols()
    {
        if (r.peek() != Kind::Array)
            r.fail(QStringLiteral("“hiddenCols”应为数组"));
        r.enter('[');
        // Requiring strict ascent also rules out duplicates. For example, [1,1] and [3,2] both
        // fail on their second value.
        int previous = -1;
        if (r.leaveIfEmpty(']'))
            return;
        do {
            const int col = int(r.integer(0, mCols - 1, "隐藏列的列号"));
            if (col <= previous)
                r.fail(QStringLiteral("隐藏列应按列号递增且不重复：%1").arg(col));
            g.setColHidden(col, true);
            previous = col;
        } while (r.more(']'));
    }

    // styles = '[' [ style { ',' style } ] ']'
    void readStyles()
    {
        if (r.peek() != Kind::Array)
            r.fail(QStringLiteral("“styles”应为数组"));
        // No file needs more styles than it has cells and columns to use them.
        const qint64 limit = std::min<qint64>(gridfile::kMaxStyles, mCells + mCols);
        r.enter('[');
        if (r.leaveIfEmpty(']'))
            return;
        do {
            if (mStyles.size() >= limit)
                r.fail(QStringLiteral("样式太多（最多 %1 个）").arg(limit));
            const CellStyle s = style();
            mStyles.append(s);
            // Cells store the grid's own index through mGridStyle, while column styles use the
            // value kept in mStyles.
            mGridStyle.append(g.internStyle(s));
        } while (r.more(']'));
    }

    // style = '{' [ member { ',' member } ] '}'; each member at most once
    CellStyle style()
    {
        if (r.peek() != Kind::Object)
            r.fail(QStringLiteral("样式应为对象"));
        r.enter('{');
        CellStyle s;
        unsigned seen = 0;
        // An empty object yields a default-constructed CellStyle.
        if (r.leaveIfEmpty('}'))
            return s;
        do {
            const QString key = r.key();
            const auto *found = std::find_if(std::begin(kStyleKeys), std::end(kStyleKeys),
                                             [&](const char *k) { return key == QLatin1String(k); });
            if (found == std::end(kStyleKeys))
                r.fail(QStringLiteral("样式中有未知的字段“%1”").arg(key.left(64)));
            const int which = int(found - std::begin(kStyleKeys));
            if (seen & (1u << which))
                r.fail(QStringLiteral("样式中的字段“%1”重复").arg(key));
            seen |= 1u << which;
            switch (which) {
            case 0:
                s.fontName = r.string();
                if (s.fontName.size() > gridfile::kMaxFontNameLength)
                    r.fail(QStringLiteral("字体名称太长"));
                break;
            case 1: s.fontSize = int(r.integer(0, gridfile::kMaxFontSize, "字号")); break;
            case 2: s.bold = r.boolean(); break;
            case 3: s.italic = r.boolean(); break;
            case 4: s.underline = r.boolean(); break;
            case 5: s.strikeOut = r.boolean(); break;
            case 6: s.fontColor = color(); break;
            case 7: s.background = color(); break;
            case 8: s.hAlign = HAlign(alignment(kHAlignNames, "hAlign")); break;
            case 9: s.vAlign = VAlign(alignment(kVAlignNames, "vAlign")); break;
            case 10: s.locked = r.boolean(); break;
            case 11: s.wrap = r.boolean(); break;
            }
        } while (r.more('}'));
        return s;
    }

    // color = null | '"#RRGGBB"' | '"#AARRGGBB"'
    QColor color()
    {
        if (r.nullValue())
            return QColor();
        // A value that is not a string becomes an empty text and so fails the length check.
        const QString text = r.peek() == Kind::String ? r.string() : QString();
        QRgb value = 0;
        bool ok = (text.size() == 7 || text.size() == 9) && text.at(0) == u'#';
        for (qsizetype i = 1; ok && i < text.size(); ++i) {
            const int digit = hexDigit(text.at(i));
            ok = digit >= 0;
            // Each digit shifts in four bits. Seven characters give 0xRRGGBB, and opaque alpha is
            // added below; nine characters take the alpha from the first pair. std::max keeps a
            // rejected digit from going negative before the loop stops.
            value = value << 4 | QRgb(std::max(digit, 0));
        }
        if (!ok)
            r.fail(QStringLiteral("颜色应为 \"#RRGGBB\" 或 null"));
        return text.size() == 7 ? QColor::fromRgb(value | 0xFF000000u) : QColor::fromRgba(value);
    }

    // The returned index is the enum value, the same index writeStyle uses to pick the name. A
    // non-string or an unknown name fails, and the message lists all four names.
    int alignment(const std::array<const char *, 4> &names, const char *field)
    {
        const QString text = r.peek() == Kind::String ? r.string() : QString();
        for (int i = 0; i < int(names.size()); ++i) {
            if (text == QLatin1String(names[i]))
                return i;
        }
        r.fail(QStringLiteral("“%1”应为 %2、%3、%4 或 %5")
                   .arg(QLatin1String(field), QLatin1String(names[0]), QLatin1String(names[1]),
                        QLatin1String(names[2]), QLatin1String(names[3])));
    }

    // rows = '[' [ row { ',' row } ] ']', exactly `rows` of them
    void readCells()
    {
        if (r.peek() != Kind::Array)
            r.fail(QStringLiteral("“cells”应为数组"));
        r.enter('[');
        QVector<GridRow> batch;
        // min keeps a small file from reserving space for a full batch.
        batch.reserve(std::min(kRowBatch, mRows));
        int row = 0;
        // Rows are appended at the grid's current end. For example, 10,000 rows are flushed at
        // 4,096 and 8,192, and the last 1,808 are flushed after the loop.
        auto flush = [&] {
            g.insertRowData(g.rowCount(), batch);
            batch.clear();
        };
        if (!r.leaveIfEmpty(']')) {
            do {
                if (row >= mRows)
                    r.fail(QStringLiteral("单元格的行数多于 %1").arg(mRows));
                GridRow data;
                // row < mRows was checked above, so the height lookup is in range.
                data.height = mHeights.at(row);
                readRow(row++);
                data.cells = mRowCells.take();
                batch.append(std::move(data));
                if (batch.size() == kRowBatch)
                    flush();
            } while (r.more(']'));
        }
        flush();
        // A short cells array is refused only after its rows were flushed; the caller drops the
        // grid anyway.
        if (row != mRows)
            r.fail(QStringLiteral("单元格只有 %1 行，应为 %2 行").arg(row).arg(mRows));
    }

    // row = '[' [ cell { ',' cell } ] ']'
    // cell = string | '[' string ',' style-index ']'
    void readRow(int row)
    {
        if (r.peek() != Kind::Array)
            r.fail(QStringLiteral("第 %1 行应为数组").arg(row));
        r.enter('[');
        if (r.leaveIfEmpty(']'))
            return;
        // Cells fill from column 0. A row may be shorter than mCols, and toBytes ends each row at
        // its last stored cell.
        int col = 0;
        do {
            if (col >= mCols)
                r.fail(QStringLiteral("第 %1 行的单元格多于列数 %2").arg(row).arg(mCols));
            GridCell cell;
            const Kind kind = r.peek();
            if (kind == Kind::String) {
                cell.text = r.string(mTexts, col);
            } else if (kind == Kind::Array) {
                r.enter('[');
                cell.text = r.string(mTexts, col);
                if (!r.more(']'))
                    r.fail(QStringLiteral("缺少单元格的样式序号"));
                // The file index is range-checked and then mapped to the grid's index. With no
                // styles any styled cell is refused.
                cell.style = mGridStyle.at(r.integer(0, mStyles.size() - 1, "单元格的样式序号"));
                if (r.more(']'))
                    r.fail(QStringLiteral("单元格应为 [文字, 样式序号]"));
            } else {
                r.fail(QStringLiteral("单元格应为文字或 [文字, 样式序号]"));
            }
            mRowCells.add(col++, std::move(cell.text), cell.style);
        } while (r.more(']'));
    }

    // merges = '[' [ '[' left ',' top ',' right ',' bottom ']' { ',' ... } ] ']'
    void readMerges()
    {
        if (r.peek() != Kind::Array)
            r.fail(QStringLiteral("“merges”应为数组"));
        r.enter('[');
        QVector<QRect> areas;
        if (!r.leaveIfEmpty(']')) {
            do {
                // Areas cover at least two cells each and do not overlap.
                if (areas.size() >= mCells / 2)
                    r.fail(QStringLiteral("合并区域太多"));
                if (r.peek() != Kind::Array)
                    r.fail(QStringLiteral("合并区域应为 [左, 上, 右, 下]"));
                r.enter('[');
                const int left = int(r.integer(0, mCols - 1, "合并区域的左列"));
                // The comma operator runs next() before each read. Each lower bound is the value
                // before it, so right ≥ left and bottom ≥ top.
                const int top = (next(), int(r.integer(0, mRows - 1, "合并区域的上行")));
                const int right = (next(), int(r.integer(left, mCols - 1, "合并区域的右列")));
                const int bottom = (next(), int(r.integer(top, mRows - 1, "合并区域的下行")));
                if (r.more(']'))
                    r.fail(QStringLiteral("合并区域应为 [左, 上, 右, 下]"));
                if (left == right && top == bottom)
                    r.fail(QStringLiteral("合并区域只有一个单元格"));
                areas.append(QRect(QPoint(left, top), QPoint(right, bottom)));
            } while (r.more(']'));
        }
        // Overlap between areas is detected by setMergedAreas, which reports it by returning
        // false.
        if (!g.setMergedAreas(areas))
            r.fail(QStringLiteral("合并区域互相重叠"));
    }

    // Consumes the comma inside an area's array. An area that closes early gets the same shape
    // message as one that is too long.
    void next()
    {
        if (!r.more(']'))
            r.fail(QStringLiteral("合并区域应为 [左, 上, 右, 下]"));
    }

    JsonReader r;
    DataGrid &g;
    int mRows = 0;
    int mCols = 0;
    qint64 mCells = 0;
    TextPool mTexts;
    RowCells::Builder mRowCells;
    QVector<CellStyle> mStyles;
    QVector<int> mGridStyle; // file style index -> index in the grid's table
    // Indexed by row, filled from rowHeights and read back in readCells.
    QVector<int> mHeights;
};

} // namespace

// Empty and oversized inputs are refused before any parsing. For errors that are not truncations,
// the 0-based offset is shown plus one; a truncated file shows the offset unchanged.
bool parse(QByteArrayView bytes, DataGrid &fresh, QString *reason)
{
    QString why;
    if (bytes.isEmpty()) {
        why = QStringLiteral("文件是空的");
    } else if (bytes.size() > gridfile::kMaxFileBytes) {
        why = QStringLiteral("文件太大（超过 1 GiB）");
    } else {
        try {
            Parser(bytes, fresh).run();
            return true;
        } catch (const JsonReader::Error &e) {
            if (e.offset < 0)
                why = e.message;
            else if (e.truncated)
                why = QStringLiteral("文件不完整，在第 %1 字节处意外结束（%2）").arg(e.offset).arg(e.message);
            else
                why = QStringLiteral("%1（第 %2 字节）").arg(e.message).arg(e.offset + 1);
        }
    }
    if (reason)
        *reason = why;
    return false;
}

} // namespace tarvo::gridfileparser
