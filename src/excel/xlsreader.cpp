/*
 * Reads one sheet of a BIFF8 workbook stream into an ExcelSheet. Parser::run first walks the
 * globals (readGlobals) to collect fonts, formats, XF records, palette, shared strings, date mode
 * and sheet offsets. It then jumps to the chosen sheet's BOF and reads that sheet's records in
 * readSheet. Cell records become Entry values that refer to mShared or mLocalTexts, and sizes and
 * merges are gathered alongside. buildSheet sizes the grid from the non-empty entries and maps
 * each XF to a deduplicated SheetStyle through styleOf.
 */
#include "excel/xlsreader.h"

#include "excel/biff.h"
#include "excel/biffstrings.h"
#include "excel/numbertext.h"
#include "excel/olecontainer.h"
#include "excel/palette.h"

#include <QHash>

#include <cmath>
#include <cstring>

namespace tarvo::excel {

namespace {

using biff::u16;
using biff::u32;

// Cells beyond this column are refused, and merges are cut at it.
constexpr int kMaxColumns = 256;

// A record's type and a view of its payload inside mStream; the view is valid only while the
// stream is.
struct Record {
    quint16 type = 0;
    QByteArrayView data;
};

struct FontInfo {
    QString name;
    // Size in twips, 20 to a point: 200 is 10 points.
    int twips = 200;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Palette::color gives an invalid colour for 0x7FFF, as it does for any index outside 8..63.
    int color = 0x7FFF;
};

// The parts of an XF record that styleOf turns into a SheetStyle.
struct XfInfo {
    int font = 0;
    int format = 0;
    int align = 0;
    quint32 border1 = 0;
    quint32 border2 = 0;
    int fill = 0;
};

// A cell as read, kept until buildSheet knows the grid size.
struct Entry {
    quint16 row;
    quint16 col;
    quint16 xf;
    CellKind kind;
    double number;
    qint32 text; // >= 0: shared string; < 0: -(local text + 1)
};

class Parser
{
public:
    Parser(QByteArrayView stream, QString *reason) : mStream(stream), mReason(reason) {}

    ReadStatus run(int index, LoadedSheet *out);

private:
    bool fail(const QString &why)
    {
        *mReason = why;
        return false;
    }
    bool next(qsizetype *pos, Record *record);
    QVector<QByteArrayView> continued(qsizetype *pos, QByteArrayView first);
    bool readGlobals();
    bool readSheet(qsizetype offset, ExcelSheet *sheet);
    bool cellRecord(const Record &r, qsizetype *pos);
    bool addEntry(int row, int col, int xf, CellKind kind, double number, qint32 text);
    bool buildSheet(ExcelSheet *sheet);
    QString errorText(int code) const;
    int styleOf(int xf, ExcelSheet *sheet);

    QByteArrayView mStream;
    QString *mReason;
    QVector<FontInfo> mFonts;
    QHash<int, QString> mFormats;
    QVector<XfInfo> mXfs;
    Palette mPalette;
    QVector<QString> mShared;
    struct SheetRef {
        quint32 offset;
        int type;
        QString name;
    };
    QVector<SheetRef> mSheets;
    bool mDate1904 = false;

    // The sheet being read.
    QVector<Entry> mEntries;
    QVector<QString> mLocalTexts;
    QVector<QRect> mMerges;
    QVector<SheetColumn> mColumns;
    QHash<int, int> mRowHeights;
    int mDefaultColWidth = 64;
    int mDefaultRowHeight = 20;
    bool mHaveStandardWidth = false;
    qsizetype mPendingString = -1; // entry waiting for its STRING record
    // Maps an XF index to its index in sheet->styles, or -1 for the default style; filled lazily
    // by styleOf.
    QHash<int, int> mStyleOfXf;
};

// Reads the 4-byte header (type, then length) at *pos and moves *pos past the payload. A header or
// payload that runs past the stream fails and leaves *pos unchanged.
bool Parser::next(qsizetype *pos, Record *record)
{
    if (*pos + 4 > mStream.size())
        return fail(QStringLiteral("工作簿数据在第 %1 字节处中断").arg(*pos));
    const char *p = mStream.data() + *pos;
    record->type = u16(p);
    const quint16 length = u16(p + 2);
    if (*pos + 4 + length > mStream.size())
        return fail(QStringLiteral("第 %1 字节处的记录长度 %2 超出数据").arg(*pos).arg(length));
    record->data = mStream.sliced(*pos + 4, length);
    *pos += 4 + length;
    return true;
}

// Gathers first plus the payload of each CONTINUE record that directly follows it, and moves *pos
// past them. This lets a string table or a STRING result that is split over several records read
// as one run of segments.
QVector<QByteArrayView> Parser::continued(qsizetype *pos, QByteArrayView first)
{
    QVector<QByteArrayView> parts{first};
    while (*pos + 4 <= mStream.size() && u16(mStream.data() + *pos) == biff::Continue) {
        Record r;
        if (!next(pos, &r))
            break;
        parts.append(r.data);
    }
    return parts;
}

bool Parser::readGlobals()
{
    qsizetype pos = 0;
    Record r;
    if (!next(&pos, &r))
        return false;
    // Both the BIFF version and the globals substream type must match before any other record is
    // read.
    if (r.type != biff::Bof || r.data.size() < 4)
        return fail(QStringLiteral("工作簿数据不以 BOF 记录开头"));
    const int version = u16(r.data.data());
    if (version != biff::kBiff8Version)
        return fail(QStringLiteral("不支持此 Excel 版本的工作簿（BIFF 版本 0x%1），请先另存为 Excel 97-2003 格式")
                        .arg(version, 4, 16, QLatin1Char('0')));
    if (u16(r.data.data() + 2) != biff::kBofGlobals)
        return fail(QStringLiteral("工作簿数据不以工作簿全局记录开头"));
    for (;;) {
        if (!next(&pos, &r))
            return false;
        const char *d = r.data.data();
        const qsizetype n = r.data.size();
        switch (r.type) {
        case biff::Eof:
            return true;
        case biff::DateMode:
            // The value 1 selects the 1904 date system, which is passed on to the sheet.
            if (n >= 2)
                mDate1904 = u16(d) == 1;
            break;
        case biff::Font: {
            if (n < 14)
                return fail(QStringLiteral("字体记录过短"));
            FontInfo f;
            f.twips = u16(d);
            f.italic = u16(d + 2) & 0x02;
            f.strikeOut = u16(d + 2) & 0x08;
            f.color = u16(d + 4);
            f.bold = u16(d + 6) >= 600;
            f.underline = quint8(d[10]) != 0;
            biff::Segments name({r.data.sliced(14)});
            if (!name.string(true, false, &f.name))
                return fail(QStringLiteral("字体名称损坏"));
            mFonts.append(f);
            break;
        }
        case biff::Format: {
            if (n < 2)
                return fail(QStringLiteral("数字格式记录过短"));
            biff::Segments code({r.data.sliced(2)});
            QString text;
            if (!code.string(false, false, &text))
                return fail(QStringLiteral("数字格式记录损坏"));
            // Keyed by the format index that XF records use; a later record with the same index
            // replaces the earlier one.
            mFormats.insert(u16(d), text);
            break;
        }
        case biff::Xf: {
            if (n < 20)
                return fail(QStringLiteral("单元格格式记录过短"));
            XfInfo x;
            x.font = u16(d);
            x.format = u16(d + 2);
            x.align = quint8(d[6]);
            x.border1 = u32(d + 10);
            x.border2 = u32(d + 14);
            x.fill = u16(d + 18);
            mXfs.append(x);
            break;
        }
        case biff::Palette: {
            if (n < 2)
                return fail(QStringLiteral("调色板记录过短"));
            const int count = u16(d);
            // Each colour takes 4 bytes after the 2-byte count, so a count of 56 needs 226 bytes.
            // Colours beyond 56 are ignored.
            if (qsizetype(count) * 4 + 2 > n)
                return fail(QStringLiteral("调色板记录的颜色数超出记录"));
            for (int i = 0; i < count && i < Palette::kCount; ++i) {
                const char *c = d + 2 + 4 * i;
                mPalette.setColor(Palette::kFirst + i,
                                  QColor(quint8(c[0]), quint8(c[1]), quint8(c[2])));
            }
            break;
        }
        case biff::BoundSheet: {
            if (n < 8)
                return fail(QStringLiteral("工作表记录过短"));
            SheetRef s;
            // The absolute position of the sheet's BOF in the stream; run jumps there.
            s.offset = u32(d);
            s.type = quint8(d[5]);
            biff::Segments name({r.data.sliced(6)});
            if (!name.string(true, false, &s.name))
                return fail(QStringLiteral("工作表名称损坏"));
            mSheets.append(s);
            break;
        }
        case biff::Sst: {
            if (n < 8)
                return fail(QStringLiteral("共享字符串表过短"));
            // The loop stops at the unique count or when the data runs out, so a count that is too
            // large only leaves fewer strings. LabelSst checks its indexes against mShared.size().
            const quint32 unique = u32(d + 4);
            biff::Segments strings(continued(&pos, r.data.sliced(8)));
            for (quint32 i = 0; i < unique && !strings.atEnd(); ++i) {
                QString s;
                if (!strings.string(false, true, &s))
                    return fail(QStringLiteral("共享字符串表在第 %1 个字符串处损坏").arg(i + 1));
                mShared.append(std::move(s));
            }
            break;
        }
        default:
            break;
        }
    }
}

bool Parser::addEntry(int row, int col, int xf, CellKind kind, double number, qint32 text)
{
    if (col >= kMaxColumns)
        return fail(QStringLiteral("单元格（行 %1，列 %2）超出 Excel 97-2003 的 256 列").arg(row + 1).arg(col + 1));
    if (mEntries.size() >= ExcelSheet::kMaxCells)
        return fail(QStringLiteral("工作表的单元格超过 %1 个，太大无法读取").arg(ExcelSheet::kMaxCells));
    // An infinite or NaN number becomes an error cell reading #NUM!, as shortestNumber shows it.
    if (kind == CellKind::Number && !std::isfinite(number)) {
        kind = CellKind::Error;
        mLocalTexts.append(QStringLiteral("#NUM!"));
        // Example: the first local text is mLocalTexts[0] and is stored as -1; buildSheet reads it
        // back as mLocalTexts[-(-1) - 1].
        text = -qint32(mLocalTexts.size());
    }
    mEntries.append(Entry{quint16(row), quint16(col), quint16(xf), kind, number, text});
    return true;
}

QString Parser::errorText(int code) const
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERR!");
    }
}

// Decodes an RK value. If bit 1 is set, the top 30 bits are a signed integer, so 0x0E gives 3.
// Otherwise they are the high bits of a double whose low 34 bits are zero. If bit 0 is set, the
// result is divided by 100, so 0x0F gives 0.03.
double rkValue(quint32 rk)
{
    double v;
    if (rk & 0x02) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

bool Parser::cellRecord(const Record &r, qsizetype *pos)
{
    const char *d = r.data.data();
    const qsizetype n = r.data.size();
    // Returns true after setting the reason when the record is shorter than need, so callers write
    // if (tooShort(x)) return false.
    auto tooShort = [&](qsizetype need) {
        return n < need ? !fail(QStringLiteral("记录 0x%1 过短").arg(r.type, 4, 16, QLatin1Char('0')))
                        : false;
    };
    // Shared and array formulas may stand between a formula and its STRING.
    if (r.type != biff::String && r.type != biff::Continue && r.type != 0x04BC
        && r.type != 0x0221 && r.type != 0x0236)
        mPendingString = -1;
    switch (r.type) {
    case biff::LabelSst: {
        if (tooShort(10))
            return false;
        const quint32 index = u32(d + 6);
        if (index >= quint32(mShared.size()))
            return fail(QStringLiteral("单元格引用的共享字符串 %1 不存在（共 %2 个）").arg(index).arg(mShared.size()));
        // The shared-string index itself is stored as the non-negative text.
        return addEntry(u16(d), u16(d + 2), u16(d + 4), CellKind::Text, 0, qint32(index));
    }
    case biff::Label:
    case biff::RString: {
        if (tooShort(9))
            return false;
        biff::Segments s({r.data.sliced(6)});
        QString text;
        if (!s.string(false, false, &text))
            return fail(QStringLiteral("文字单元格损坏"));
        mLocalTexts.append(text);
        return addEntry(u16(d), u16(d + 2), u16(d + 4), CellKind::Text, 0, -qint32(mLocalTexts.size()));
    }
    case biff::Number:
        if (tooShort(14))
            return false;
        return addEntry(u16(d), u16(d + 2), u16(d + 4), CellKind::Number, biff::f64(d + 6), 0);
    case biff::Rk:
        if (tooShort(10))
            return false;
        return addEntry(u16(d), u16(d + 2), u16(d + 4), CellKind::Number, rkValue(u32(d + 6)), 0);
    case biff::MulRk: {
        if (tooShort(6) || (n - 6) % 6 != 0)
            return n < 6 ? false : fail(QStringLiteral("MULRK 记录长度不符"));
        const int row = u16(d);
        const int first = u16(d + 2);
        const int count = int((n - 6) / 6);
        if (u16(d + n - 2) != first + count - 1)
            return fail(QStringLiteral("MULRK 记录的列范围与长度不符"));
        for (int i = 0; i < count; ++i) {
            const char *e = d + 4 + 6 * i;
            if (!addEntry(row, first + i, u16(e), CellKind::Number, rkValue(u32(e + 2)), 0))
                return false;
        }
        return true;
    }
    case biff::BoolErr: {
        if (tooShort(8))
            return false;
        if (d[7]) {
            mLocalTexts.append(errorText(quint8(d[6])));
            return addEntry(u16(d), u16(d + 2), u16(d + 4), CellKind::Error, 0, -qint32(mLocalTexts.size()));
        }
        return addEntry(u16(d), u16(d + 2), u16(d + 4), CellKind::Boolean, d[6] ? 1 : 0, 0);
    }
    case biff::Formula: {
        if (tooShort(20))
            return false;
        const int row = u16(d);
        const int col = u16(d + 2);
        const int xf = u16(d + 4);
        const char *result = d + 6;
        // If the last two bytes of the 8-byte result are not both 0xFF, the result is a plain
        // double; otherwise byte 0 gives the kind of result.
        if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF)
            return addEntry(row, col, xf, CellKind::Number, biff::f64(result), 0);
        switch (quint8(result[0])) {
        case 0: // string: the STRING record follows
            mLocalTexts.append(QString());
            if (!addEntry(row, col, xf, CellKind::Text, 0, -qint32(mLocalTexts.size())))
                return false;
            // The empty placeholder is filled by the next STRING record. Any other record in
            // between, except the types listed above, cancels the wait.
            mPendingString = mEntries.size() - 1;
            return true;
        case 1:
            return addEntry(row, col, xf, CellKind::Boolean, result[2] ? 1 : 0, 0);
        case 2:
            mLocalTexts.append(errorText(quint8(result[2])));
            return addEntry(row, col, xf, CellKind::Error, 0, -qint32(mLocalTexts.size()));
        default:
            // Other result kinds keep the cell's XF but give it no value.
            return addEntry(row, col, xf, CellKind::Empty, 0, 0);
        }
    }
    case biff::String: {
        // A STRING with no waiting formula is still read, then dropped; a waiting entry's slot is
        // found through its negative text index.
        biff::Segments s(continued(pos, r.data));
        QString text;
        if (!s.string(false, false, &text))
            return fail(QStringLiteral("公式的文字结果损坏"));
        if (mPendingString >= 0)
            mLocalTexts[-mEntries[mPendingString].text - 1] = text;
        mPendingString = -1;
        return true;
    }
    case biff::Blank:
        if (tooShort(6))
            return false;
        return addEntry(u16(d), u16(d + 2), u16(d + 4), CellKind::Empty, 0, 0);
    case biff::MulBlank: {
        // After the 4-byte head, each cell takes 2 bytes (its XF), and the last column ends the
        // record; e.g. 12 bytes give 3 cells.
        if (tooShort(6) || n % 2 != 0)
            return n < 6 ? false : fail(QStringLiteral("MULBLANK 记录长度不符"));
        const int row = u16(d);
        const int first = u16(d + 2);
        const int count = int((n - 6) / 2);
        if (u16(d + n - 2) != first + count - 1)
            return fail(QStringLiteral("MULBLANK 记录的列范围与长度不符"));
        for (int i = 0; i < count; ++i) {
            if (!addEntry(row, first + i, u16(d + 4 + 2 * i), CellKind::Empty, 0, 0))
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

bool Parser::readSheet(qsizetype offset, ExcelSheet *sheet)
{
    if (offset < 0 || offset >= mStream.size())
        return fail(QStringLiteral("工作表的位置 %1 超出工作簿数据").arg(offset));
    qsizetype pos = offset;
    Record r;
    if (!next(&pos, &r))
        return false;
    if (r.type != biff::Bof || r.data.size() < 4 || u16(r.data.data()) != biff::kBiff8Version)
        return fail(QStringLiteral("工作表数据不以 BOF 记录开头"));
    if (u16(r.data.data() + 2) != biff::kBofWorksheet)
        return buildSheet(sheet); // a chart or macro sheet: no cells
    int nested = 0;
    for (;;) {
        if (!next(&pos, &r))
            return false;
        if (r.type == biff::Bof) {
            ++nested; // an embedded chart has its own BOF..EOF
            continue;
        }
        if (r.type == biff::Eof) {
            if (nested == 0)
                break;
            --nested;
            continue;
        }
        // Records inside an embedded chart are skipped.
        if (nested > 0)
            continue;
        const char *d = r.data.data();
        const qsizetype n = r.data.size();
        switch (r.type) {
        case biff::MergedCells: {
            if (n < 2 || 2 + qsizetype(u16(d)) * 8 > n)
                return fail(QStringLiteral("合并单元格记录的数目超出记录"));
            for (int i = 0; i < u16(d); ++i) {
                const char *m = d + 2 + 8 * i;
                const int r1 = u16(m), r2 = u16(m + 2), c1 = u16(m + 4), c2 = u16(m + 6);
                // Inverted ranges and merges that start beyond the last column are dropped; wider
                // ones are cut at the last column.
                if (r1 <= r2 && c1 <= c2 && c1 < kMaxColumns)
                    mMerges.append(QRect(QPoint(c1, r1), QPoint(qMin(c2, kMaxColumns - 1), r2)));
            }
            break;
        }
        case biff::ColInfo: {
            if (n < 10)
                return fail(QStringLiteral("列宽记录过短"));
            const int first = u16(d);
            const int last = qMin<int>(u16(d + 2), kMaxColumns - 1);
            // The width is in 1/256 of a character, taken as 7 pixels: 4096 gives 112 pixels.
            const int px = int(std::lround(u16(d + 4) * 7.0 / 256.0));
            const bool hidden = u16(d + 8) & 0x0001;
            for (int c = first; c <= last; ++c) {
                if (mColumns.size() <= c)
                    mColumns.resize(c + 1);
                // Every column from first to last gets the width and hidden flag. mColumns grows
                // as needed, and skipped columns are default-constructed.
                mColumns[c] = SheetColumn{px, hidden};
            }
            break;
        }
        case biff::DefColWidth:
            if (n >= 2 && !mHaveStandardWidth)
                mDefaultColWidth = u16(d) * 7 + 5;
            break;
        case biff::StandardWidth:
            if (n >= 2) {
                mDefaultColWidth = int(std::lround(u16(d) * 7.0 / 256.0));
                mHaveStandardWidth = true;
            }
            break;
        case biff::DefaultRowHeight:
            if (n >= 4 && (u16(d + 2) & 0x7FFF) > 0)
                mDefaultRowHeight = qMax(1, int(std::lround((u16(d + 2) & 0x7FFF) / 15.0)));
            break;
        case biff::Row:
            if (n < 16)
                return fail(QStringLiteral("行记录过短"));
            // A row gets its own height only when option bit 0x0040 is set and the height is
            // non-zero.
            if ((u16(d + 12) & 0x0040) && (u16(d + 6) & 0x7FFF) > 0)
                mRowHeights.insert(u16(d), qMax(1, int(std::lround((u16(d + 6) & 0x7FFF) / 15.0))));
            break;
        default:
            // All other records go to cellRecord, which ignores types it does not handle.
            if (!cellRecord(r, &pos))
                return false;
            break;
        }
    }
    return buildSheet(sheet);
}

int Parser::styleOf(int xfIndex, ExcelSheet *sheet)
{
    if (xfIndex < 0 || xfIndex >= mXfs.size())
        return -1;
    auto known = mStyleOfXf.constFind(xfIndex);
    if (known != mStyleOfXf.constEnd())
        return *known;
    const XfInfo &x = mXfs[xfIndex];
    SheetStyle style;
    const int fontRecord = x.font < 4 ? x.font : x.font - 1; // index 4 does not exist
    // Example: XF font 5 refers to mFonts[4]. The name and size are kept only where they differ
    // from the first font, which buildSheet makes the sheet default.
    if (fontRecord >= 0 && fontRecord < mFonts.size() && !mFonts.isEmpty()) {
        const FontInfo &f = mFonts[fontRecord];
        const FontInfo &base = mFonts.first();
        if (f.name != base.name)
            style.look.fontName = f.name;
        if (f.twips != base.twips)
            style.look.fontSize = qMax(1, int(std::lround(f.twips / 20.0)));
        style.look.bold = f.bold;
        style.look.italic = f.italic;
        style.look.underline = f.underline;
        style.look.strikeOut = f.strikeOut;
        // Indexes below 8 are moved up by 8, because Palette::color accepts only 8..63. Black is
        // then cleared to mean the default colour.
        const int icv = f.color < 8 ? f.color + 8 : f.color;
        style.look.fontColor = mPalette.color(icv);
        if (style.look.fontColor == QColor(Qt::black))
            style.look.fontColor = QColor();
    }
    // A FORMAT record for the index takes precedence over the built-in code; "General" in any
    // letter case is stored as empty.
    style.numberFormat = mFormats.contains(x.format) ? mFormats.value(x.format)
                                                     : builtinNumberFormat(x.format);
    if (style.numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        style.numberFormat.clear();
    // Horizontal alignment is in the low 3 bits: 1 is left, 2 and 6 are centre, 3 is right; other
    // values keep the default.
    switch (x.align & 0x07) {
    case 1: style.look.hAlign = HAlign::Left; break;
    case 2: case 6: style.look.hAlign = HAlign::Center; break;
    case 3: style.look.hAlign = HAlign::Right; break;
    default: break;
    }
    // Vertical alignment is in bits 4 to 6: 0 is top, 1 is centre; other values keep the default.
    switch ((x.align >> 4) & 0x07) {
    case 0: style.look.vAlign = VAlign::Top; break;
    case 1: style.look.vAlign = VAlign::Center; break;
    default: break;
    }
    style.look.wrap = x.align & 0x08;
    // Any non-zero bit in the low 16 bits of the first border word counts as thin borders.
    style.thinBorders = (x.border1 & 0xFFFF) != 0;
    // A non-zero value in the top 6 bits of the second border word gives a background, taken from
    // the low 7 bits of the fill word.
    if (((x.border2 >> 26) & 0x3F) != 0) {
        const int icv = x.fill & 0x7F;
        style.look.background = mPalette.color(icv < 8 ? icv + 8 : icv);
    }
    int index = -1;
    // The default style is not stored and gives -1. Equal styles share one entry in sheet->styles,
    // so many XFs can map to the same index.
    if (!(style == SheetStyle())) {
        index = int(sheet->styles.indexOf(style));
        if (index < 0) {
            index = int(sheet->styles.size());
            sheet->styles.append(style);
        }
    }
    mStyleOfXf.insert(xfIndex, index);
    return index;
}

bool Parser::buildSheet(ExcelSheet *sheet)
{
    // The grid spans only non-empty entries, so blank cells past the last value do not enlarge it
    // and are skipped below.
    int rows = 0;
    int cols = 0;
    for (const Entry &e : mEntries) {
        if (e.kind != CellKind::Empty) {
            rows = qMax(rows, e.row + 1);
            cols = qMax(cols, e.col + 1);
        }
    }
    // The product is computed in qint64 to avoid int overflow, e.g. 65536 rows × 256 columns.
    if (qint64(rows) * cols > ExcelSheet::kMaxCells)
        return fail(QStringLiteral("工作表有 %1 行 × %2 列，太大无法读取").arg(rows).arg(cols));
    if (!mFonts.isEmpty()) {
        sheet->fontName = mFonts.first().name;
        sheet->fontSize = qMax(1, int(std::lround(mFonts.first().twips / 20.0)));
    }
    sheet->resize(rows, cols);
    for (const Entry &e : mEntries) {
        if (e.row >= rows || e.col >= cols)
            continue;
        SheetCell &cell = sheet->cell(e.row, e.col);
        cell.kind = e.kind;
        cell.number = e.number;
        cell.text = e.kind == CellKind::Text || e.kind == CellKind::Error
            ? (e.text >= 0 ? mShared[e.text] : mLocalTexts[-e.text - 1])
            : QString();
        cell.style = styleOf(e.xf, sheet);
    }
    const QRect inside(0, 0, cols, rows);
    // Merges are clipped to the grid; any merge reduced to one cell or to nothing is dropped.
    for (const QRect &m : mMerges) {
        const QRect clipped = m.intersected(inside);
        if (clipped.width() * clipped.height() > 1)
            sheet->merges.append(clipped);
    }
    // Column settings past the last used column are dropped.
    mColumns.resize(qMin<qsizetype>(mColumns.size(), cols));
    sheet->columns = mColumns;
    sheet->rowHeights.fill(0, rows);
    for (auto it = mRowHeights.constBegin(); it != mRowHeights.constEnd(); ++it) {
        if (it.key() < rows)
            sheet->rowHeights[it.key()] = qMin(it.value(), ExcelSheet::kMaxPixels);
    }
    // Defaults are clamped to ExcelSheet::kMaxPixels, and the row height is kept at 1 or more.
    sheet->defaultColWidth = qBound(0, mDefaultColWidth, ExcelSheet::kMaxPixels);
    sheet->defaultRowHeight = qBound(1, mDefaultRowHeight, ExcelSheet::kMaxPixels);
    sheet->date1904 = mDate1904;
    return true;
}

ReadStatus Parser::run(int index, LoadedSheet *out)
{
    if (!readGlobals())
        return ReadStatus::Failed;
    // sheetNames is filled before the index is checked, so a NoSuchSheet result still lists every
    // sheet.
    out->sheetNames.clear();
    for (const SheetRef &s : mSheets)
        out->sheetNames.append(s.name);
    if (index < 0 || index >= mSheets.size())
        return ReadStatus::NoSuchSheet;
    // The sheet is reset, so nothing from an earlier read into out remains.
    out->sheet = ExcelSheet();
    out->sheet.name = mSheets[index].name;
    return readSheet(mSheets[index].offset, &out->sheet) ? ReadStatus::Ok : ReadStatus::Failed;
}

} // namespace

ReadStatus XlsReader::readStream(QByteArrayView stream, int index, LoadedSheet *out, QString *reason)
{
    Parser parser(stream, reason);
    return parser.run(index, out);
}

ReadStatus XlsReader::read(QByteArrayView file, int index, LoadedSheet *out, QString *reason)
{
    QByteArray stream;
    // If the file has a Book stream instead, it is reported as the unsupported Excel 5.0/95
    // format, which replaces readStream's reason.
    if (!ole::readStream(file, "Workbook", &stream, reason)) {
        if (ole::hasSignature(file) && ole::hasStream(file, "Book"))
            *reason = QStringLiteral("这是 Excel 5.0/95 工作簿，不受支持，请先另存为 Excel 97-2003 格式");
        return ReadStatus::Failed;
    }
    return readStream(stream, index, out, reason);
}

} // namespace tarvo::excel
