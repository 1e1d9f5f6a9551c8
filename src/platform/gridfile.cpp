/*
 * Converts a DataGrid to and from its JSON file bytes, and applies the format's limits in both
 * directions. Saving first asks limitProblem whether the reader would accept the grid. It then
 * builds the text with toBytes, which renumbers styles into a compact file table, and hands the
 * bytes to writeFileAtomically. Loading reads the file through inputfile::read, and fromBytes
 * parses it into a fresh grid that the target takes over only on success, so a refused file leaves
 * the target as it was. The parser also calls shapeProblem and memoryProblem before it builds
 * anything.
 */
#include "platform/gridfile.h"

#include "platform/datagrid.h"
#include "platform/gridfileparser.h"
#include "platform/inputfile.h"
#include "platform/jsonwriter.h"
#include "platform/safefile.h"

#include <QDir>
#include <QHash>

#include <cstdlib>
#include <new>

namespace tarvo::gridfile {

namespace {

// Writes the members of one JSON object, with the commas between them.
class MemberWriter
{
public:
    // Holds a reference to the writer, so it must not outlive it. One instance serves one object,
    // because mFirst only ever turns false.
    explicit MemberWriter(JsonWriter &w) : mW(w) {}
    void key(const char *name)
    {
        // The first key gets no leading comma and every later one does, so callers can skip any
        // member without leaving a stray comma.
        mW.raw(mFirst ? "\"" : ",\"");
        mW.raw(name);
        mW.raw("\":");
        mFirst = false;
    }

private:
    JsonWriter &mW;
    bool mFirst = true;
};

// An invalid color means none and is left out, just as the reader turns null into an invalid
// QColor. Opaque colors are written as #RRGGBB and others as #AARRGGBB; the parser tells the two
// apart by length (7 or 9).
void writeColor(JsonWriter &w, MemberWriter &m, const char *key, const QColor &color)
{
    if (!color.isValid())
        return;
    m.key(key);
    w.string(color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb));
}

// Only what differs from the default style is written; the reader takes a
// missing member as its default, so the common styles stay a few bytes long.
void writeStyle(JsonWriter &w, const CellStyle &s)
{
    MemberWriter m(w);
    w.raw('{');
    if (!s.fontName.isEmpty()) {
        m.key("font");
        w.string(s.fontName);
    }
    if (s.fontSize != 0) {
        m.key("size");
        w.integer(s.fontSize);
    }
    // A flag is written only when it is true. On reading, a missing flag keeps the value of a
    // default-constructed CellStyle.
    const std::pair<const char *, bool> flags[] = {
        {"bold", s.bold}, {"italic", s.italic}, {"underline", s.underline}, {"strikeOut", s.strikeOut}};
    for (const auto &[name, on] : flags) {
        if (on) {
            m.key(name);
            w.boolean(true);
        }
    }
    writeColor(w, m, "color", s.fontColor);
    writeColor(w, m, "background", s.background);
    if (s.hAlign != HAlign::Default) {
        m.key("hAlign");
        w.raw('"');
        // The enum's integer value indexes the names table shared with the parser, which maps the
        // name back to the same index. Default is never written.
        w.raw(gridfileparser::kHAlignNames[int(s.hAlign)]);
        w.raw('"');
    }
    if (s.vAlign != VAlign::Default) {
        m.key("vAlign");
        w.raw('"');
        w.raw(gridfileparser::kVAlignNames[int(s.vAlign)]);
        w.raw('"');
    }
    if (s.locked) {
        m.key("locked");
        w.boolean(true);
    }
    if (s.wrap) {
        m.key("wrap");
        w.boolean(true);
    }
    w.raw('}');
}

// Writes [] for an empty vector, otherwise the values joined by commas with no spaces.
void writeIntArray(JsonWriter &w, const QVector<int> &values)
{
    w.raw('[');
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            w.raw(',');
        w.integer(values.at(i));
    }
    w.raw(']');
}

// Every load failure goes through here, so each message names the path in native separators.
QString readError(const QString &path, const QString &reason)
{
    return QStringLiteral("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
}

// Repeats the parser's checks on font size (0 to kMaxFontSize) and font name length, so a style
// that reading would refuse is caught before saving. An empty text means the style is acceptable.
QString styleProblem(const CellStyle &s)
{
    if (s.fontSize < 0 || s.fontSize > kMaxFontSize)
        return QStringLiteral("字号 %1 超出范围（0 到 %2）").arg(s.fontSize).arg(kMaxFontSize);
    if (s.fontName.size() > kMaxFontNameLength)
        return QStringLiteral("字体名称太长（最多 %1 个字符）").arg(kMaxFontNameLength);
    return QString();
}

QString pixelProblem(const char *what, int value)
{
    return QStringLiteral("%1 %2 超出范围（0 到 %3）").arg(QString::fromUtf8(what)).arg(value).arg(kMaxPixels);
}

// Used by save when the finished bytes exceed kMaxFileBytes.
const QString kTooBig = QStringLiteral("文件太大（超过 1 GiB）");

} // namespace

// Rows and columns are checked on their own before their product, and the product is taken in
// qint64. For example, 10,000,000 rows by 2 columns passes both single limits but gives 20,000,000
// cells, so it is refused.
QString shapeProblem(qint64 rows, qint64 cols)
{
    if (rows > kMaxRows)
        return QStringLiteral("行数太多：%1 行（最多 %2 行）").arg(rows).arg(kMaxRows);
    if (cols > kMaxColumns)
        return QStringLiteral("列数太多：%1 列（最多 %2 列）").arg(cols).arg(kMaxColumns);
    if (rows * cols > kMaxCells)
        return QStringLiteral("单元格太多：%1 行 × %2 列（最多 %3 个单元格）").arg(rows).arg(cols).arg(kMaxCells);
    return QString();
}

QString memoryProblem(qint64 rows, qint64 cols)
{
    // A row costs its cells, its vector's header and allocation, and its
    // entries in the row and height tables; a tenth more leaves room for
    // what is built alongside.
    const qint64 perRow = cols * qint64(sizeof(GridCell)) + 64;
    // For example, perRow 384 and 1,000 rows give 384,000 + 38,400 = 422,400 bytes. That is under
    // 1 MiB, so no probe is made.
    const qint64 bytes = rows * perRow + rows * perRow / 10;
    if (bytes < (qint64(1) << 20))
        return QString();
    // Large blocks come straight from the system and go back on free(), so
    // this asks exactly what the grid will ask.
    void *probe = std::malloc(size_t(bytes));
    if (probe) {
        std::free(probe);
        return QString();
    }
    // bytes >> 20 reports whole MiB, rounded down.
    return QStringLiteral("内存不足：%1 行 × %2 列的表格约需 %3 MB").arg(rows).arg(cols).arg(bytes >> 20);
}

// Checks things in the order the reader meets them: shape, default row height (at least 1), column
// widths, row heights, the styles that cells reference, then column styles. Styles in the table
// that no cell uses are neither checked nor counted.
QString limitProblem(const DataGrid &grid)
{
    if (QString problem = shapeProblem(grid.rowCount(), grid.colCount()); !problem.isEmpty())
        return problem;
    if (grid.defaultRowHeight() < 1 || grid.defaultRowHeight() > kMaxPixels)
        return pixelProblem("默认行高", grid.defaultRowHeight());
    const QVector<CellStyle> &table = grid.styleTable();
    QVector<bool> used(table.size(), false);
    for (int c = 0; c < grid.colCount(); ++c) {
        if (grid.colWidth(c) < 0 || grid.colWidth(c) > kMaxPixels)
            return pixelProblem("列宽", grid.colWidth(c));
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        const GridRow data = grid.rowData(r);
        if (data.height < 0 || data.height > kMaxPixels)
            return pixelProblem("行高", data.height);
        data.cells.forEach([&](int, const GridCell &cell) {
            // A negative index means the cell has no style. Any index outside the table is skipped
            // rather than refused.
            if (cell.style >= 0 && cell.style < used.size())
                used[cell.style] = true;
        });
    }
    qint64 inUse = 0;
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (!used.at(i))
            continue;
        ++inUse;
        if (QString problem = styleProblem(table.at(i)); !problem.isEmpty())
            return problem;
    }
    for (int c = 0; c < grid.colCount(); ++c) {
        if (QString problem = styleProblem(grid.columnStyle(c)); !problem.isEmpty())
            return problem;
    }
    // Column styles may add as many styles again as there are columns.
    if (inUse + grid.colCount() > kMaxStyles)
        return QStringLiteral("使用的样式太多（最多 %1 个）").arg(kMaxStyles);
    return QString();
}

// Writes the members in exactly the order the parser demands; the parser refuses any other order,
// so the two must change together.
QByteArray toBytes(const DataGrid &grid)
{
    const int rows = grid.rowCount();
    const int cols = grid.colCount();
    const QVector<CellStyle> &table = grid.styleTable();

    // The file's style table holds the styles in use, in order of first use,
    // so that writing a file that was just read gives the same bytes.
    QHash<CellStyle, int> gridIndex;
    // If the table holds the same style twice, the later index wins, and column styles map to that
    // one.
    for (int i = 0; i < table.size(); ++i)
        gridIndex.insert(table.at(i), i);
    QVector<int> fileIndex(table.size(), -1);
    QVector<int> used;
    // File indexes are handed out 0, 1, 2 in order of first call. For example, if column 0 uses
    // grid style 5, column 1 uses grid style 2, and a cell then uses 5, the file table is [5, 2]
    // and style 5 is written as 0.
    auto use = [&](int g) {
        if (fileIndex[g] < 0) {
            fileIndex[g] = int(used.size());
            used.append(g);
        }
        return fileIndex[g];
    };
    // Every column gets an entry, so a file with columns always needs at least one style.
    QVector<int> colStyles(cols);
    QVector<int> colWidths(cols);
    QVector<int> hidden;
    for (int c = 0; c < cols; ++c) {
        colStyles[c] = use(gridIndex.value(grid.columnStyle(c)));
        colWidths[c] = grid.colWidth(c);
        if (grid.isColHidden(c))
            hidden.append(c);
    }
    QVector<int> rowHeights(rows);
    // Counts UTF-16 units. The reserve below is only a capacity hint: half again for UTF-8 growth
    // and escapes, about three bytes per cell and eight per row of punctuation, plus 4 KiB for the
    // rest.
    qsizetype textBytes = 0;
    for (int r = 0; r < rows; ++r) {
        const GridRow data = grid.rowData(r);
        rowHeights[r] = data.height;
        data.cells.forEach([&](int, const GridCell &cell) {
            if (cell.style >= 0)
                use(cell.style);
            textBytes += cell.text.size();
        });
    }

    QByteArray out;
    out.reserve(textBytes * 3 / 2 + qsizetype(rows) * (cols * 3 + 8) + 4096);
    JsonWriter w(out);
    w.raw("{\"format\":");
    w.string(QString::fromLatin1(kFormatName));
    w.raw(",\"version\":");
    w.integer(kVersion);
    w.raw(",\n\"rows\":");
    w.integer(rows);
    w.raw(",\"cols\":");
    w.integer(cols);
    w.raw(",\"defaultRowHeight\":");
    w.integer(grid.defaultRowHeight());
    w.raw(",\n\"styles\":[");
    for (int i = 0; i < used.size(); ++i) {
        w.raw(i == 0 ? "\n" : ",\n");
        writeStyle(w, table.at(used.at(i)));
    }
    w.raw("],\n\"colWidths\":");
    writeIntArray(w, colWidths);
    w.raw(",\n\"hiddenCols\":");
    writeIntArray(w, hidden);
    w.raw(",\n\"colStyles\":");
    writeIntArray(w, colStyles);
    w.raw(",\n\"rowHeights\":");
    writeIntArray(w, rowHeights);
    w.raw(",\n\"cells\":[");
    for (int r = 0; r < rows; ++r) {
        w.raw(r == 0 ? "\n[" : ",\n[");
        const GridRow data = grid.rowData(r);
        // Empty cells between stored ones are written as "", and the row
        // ends with its last stored cell.
        int written = 0;
        // For example, stored cells at columns 1 and 3 give ["",x,"",y]. At c=1 the loop writes ""
        // and then a comma, and written becomes 2. At c=3 it writes ,"" and then a comma. This
        // relies on forEach visiting columns in ascending order.
        data.cells.forEach([&](int c, const GridCell &cell) {
            for (; written < c; ++written)
                w.raw(written == 0 ? "\"\"" : ",\"\"");
            if (c > 0)
                w.raw(',');
            written = c + 1;
            // A cell without a style is a bare string. A styled cell is [text, index], with the
            // index already mapped by use() in the first pass.
            if (cell.style < 0) {
                w.string(cell.text);
            } else {
                w.raw('[');
                w.string(cell.text);
                w.raw(',');
                w.integer(fileIndex.at(cell.style));
                w.raw(']');
            }
        });
        w.raw(']');
    }
    w.raw("],\n\"merges\":[");
    // Written as inclusive left, top, right, bottom, which the parser turns back into
    // QRect(QPoint, QPoint).
    const QVector<QRect> &merges = grid.mergedAreas();
    for (qsizetype i = 0; i < merges.size(); ++i) {
        const QRect &m = merges.at(i);
        w.raw(i == 0 ? "[" : ",[");
        w.integer(m.left());
        w.raw(',');
        w.integer(m.top());
        w.raw(',');
        w.integer(m.right());
        w.raw(',');
        w.integer(m.bottom());
        w.raw(']');
    }
    w.raw("]}\n");
    return out;
}

// Parses into a local grid, so a failure at any point, bad_alloc included, throws away only that
// grid. The target is assigned only after parse succeeds.
bool fromBytes(QByteArrayView bytes, DataGrid &grid, QString *reason)
{
    QString why;
    try {
        DataGrid fresh;
        if (gridfileparser::parse(bytes, fresh, &why)) {
            grid.assignContents(std::move(fresh));
            return true;
        }
    } catch (const std::bad_alloc &) {
        // The message carries the input's byte count.
        why = QStringLiteral("内存不足，无法读入 %1 字节的文件").arg(bytes.size());
    }
    if (reason)
        *reason = why;
    return false;
}

// Reading and parsing errors both pass through fail, which adds the path; why holds the reason
// from whichever step failed.
bool load(DataGrid &grid, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = readError(path, why);
        return false;
    };
    QByteArray bytes;
    QString why;
    if (!inputfile::read(path, kMaxFileBytes, &bytes, &why))
        return fail(why);
    if (!fromBytes(bytes, grid, &why))
        return fail(why);
    return true;
}

bool save(const DataGrid &grid, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    // This runs before any bytes are built, so a grid the reader would refuse never reaches the
    // disk.
    if (const QString problem = limitProblem(grid); !problem.isEmpty())
        return fail(problem);
    QByteArray bytes;
    try {
        bytes = toBytes(grid);
    } catch (const std::bad_alloc &) {
        return fail(QStringLiteral("内存不足"));
    }
    // The limit checks cannot know the size of the text, so the finished bytes are measured
    // against the same 1 GiB limit the reader applies.
    if (bytes.size() > kMaxFileBytes)
        return fail(kTooBig);
    // error is passed straight on, so on a write failure the message comes from
    // writeFileAtomically.
    return writeFileAtomically(path, bytes, error);
}

} // namespace tarvo::gridfile
