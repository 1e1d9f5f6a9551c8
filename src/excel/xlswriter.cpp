/*
 * Builds an Excel 97-2003 workbook from one or more ExcelSheet objects and wraps it in a compound
 * file holding a single "Workbook" stream. One BookBuilder gathers the fonts, number formats, cell
 * XFs, shared strings and palette colours while each sheet's substream is written. Because of
 * that, every sheet must be built before the globals substream, which lists all that was gathered.
 * workbookStream then puts the globals first, appends the sheet substreams and patches each
 * BOUNDSHEET record with the offset where its sheet lands.
 */
#include "excel/xlswriter.h"

#include "excel/biff.h"
#include "excel/numbertext.h"
#include "excel/olecontainer.h"
#include "excel/palette.h"

#include <QHash>

#include <cmath>

namespace tarvo::excel {

namespace {

using biff::Out;

// globals writes 15 style XFs (0 to 14) before this cell XF, so custom cell XFs are numbered from
// 16 upward.
constexpr int kDefaultCellXf = 15;
// Custom FORMAT records are numbered from here in the order formatIndex first meets each code.
constexpr int kFirstCustomFormat = 164;
// writeXf puts this palette index into every border colour field when a cell asks for thin
// borders.
constexpr int kBlackIndex = 8;

// The fields of one FONT record; the default 180 twips is 9 points times 20.
struct FontEntry {
    QString name;
    int twips = 180;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = 0x7FFF; // automatic
};

// hAlign and vAlign hold the codes that xfIndex maps from HAlign and VAlign; the vAlign default 2
// is what VAlign::Default and VAlign::Bottom give.
struct XfEntry {
    int font = 0;
    int format = 0;
    int hAlign = 0;
    int vAlign = 2;
    bool wrap = false;
    bool borders = false;
    int fill = -1; // palette index of a solid background
};

// Any code outside the seven listed gives an empty string.
QString errorCodeText(int code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QString();
    }
}

// Returns -1 for text that matches none of the seven texts, and writeCell then stores such a cell
// as plain text.
int errorCode(const QString &text)
{
    for (int code : {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A}) {
        if (errorCodeText(code) == text)
            return code;
    }
    return -1;
}

// Deduplicates fonts, formats and XFs through string keys built from every field, so equal
// settings share one record index across all sheets.
class BookBuilder
{
public:
    explicit BookBuilder(const ExcelSheet &first)
    {
        // The font name and size of the first sheet become the workbook default; the size is in
        // points times 20, clamped to 1..409 points, so 12 gives 240 and a missing size gives 180.
        mDefaultFont.name = first.fontName.isEmpty() ? QStringLiteral("宋体") : first.fontName;
        mDefaultFont.twips = qBound(20, (first.fontSize > 0 ? first.fontSize : 9) * 20, 409 * 20);
    }

    bool sheetStream(const ExcelSheet &sheet, bool selected, QByteArray *stream, QString *reason);
    QByteArray globals(const QList<const ExcelSheet *> &sheets, QVector<qsizetype> *sheetOffsetAt);

private:
    int fontIndex(const CellStyle &look);
    int formatIndex(const QString &code);
    int xfIndex(const SheetStyle &style);
    int stringIndex(const QString &text);
    void writeCell(Out &out, int row, int col, const SheetCell &cell, int xf);
    void writeFont(Out &out, const FontEntry &font);
    void writeXf(Out &out, const XfEntry &xf, bool styleXf);
    void writeSst(Out &out);

    FontEntry mDefaultFont;
    // mFonts[k] is written with font index 5 + k, after four copies of the default font.
    QVector<FontEntry> mFonts; // fonts after the four default ones
    QHash<QString, int> mFontIndex;
    // mFormats[i] is written with format index 164 + i.
    QVector<QString> mFormats;
    QHash<QString, int> mFormatIndex;
    // mXfs[k] gets XF index 16 + k.
    QVector<XfEntry> mXfs; // cell XFs after the default one
    QHash<QString, int> mXfIndex;
    // Shared strings in first-use order; mStringUses counts every reference including repeats and
    // becomes the SST total.
    QVector<QString> mStrings;
    QHash<QString, quint32> mStringIndex;
    quint32 mStringUses = 0;
    Palette mPalette;
};

// Starts from the default font and applies each override from the look; a result equal to the
// default in every field returns 0 without adding an entry.
int BookBuilder::fontIndex(const CellStyle &look)
{
    FontEntry font = mDefaultFont;
    if (!look.fontName.isEmpty())
        font.name = look.fontName;
    if (look.fontSize > 0)
        font.twips = qBound(20, look.fontSize * 20, 409 * 20);
    font.bold = look.bold;
    font.italic = look.italic;
    font.underline = look.underline;
    font.strikeOut = look.strikeOut;
    if (look.fontColor.isValid())
        font.color = mPalette.indexFor(look.fontColor);
    if (font.name == mDefaultFont.name && font.twips == mDefaultFont.twips && !font.bold
        && !font.italic && !font.underline && !font.strikeOut && font.color == 0x7FFF)
        return 0;
    const QString key = QStringLiteral("%1|%2|%3%4%5%6|%7")
                            .arg(font.name)
                            .arg(font.twips)
                            .arg(int(font.bold))
                            .arg(int(font.italic))
                            .arg(int(font.underline))
                            .arg(int(font.strikeOut))
                            .arg(font.color);
    auto it = mFontIndex.constFind(key);
    if (it != mFontIndex.constEnd())
        return *it;
    mFonts.append(font);
    // mFonts.size() already counts the font just appended, so the first custom font gets 5 and the
    // second gets 6.
    const int index = 4 + int(mFonts.size()); // index 4 is never used in BIFF
    mFontIndex.insert(key, index);
    return index;
}

int BookBuilder::formatIndex(const QString &code)
{
    // An empty code is General, format 0.
    if (code.isEmpty())
        return 0;
    // Only the built-in codes that every reader shows alike; dates vary by locale.
    for (int i : {1, 2, 3, 4, 9, 10, 11, 49}) {
        if (builtinNumberFormat(i) == code)
            return i;
    }
    // A repeated custom code gets its earlier index; the first two new codes get 164 and 165.
    auto it = mFormatIndex.constFind(code);
    if (it != mFormatIndex.constEnd())
        return *it;
    const int index = kFirstCustomFormat + int(mFormats.size());
    mFormats.append(code);
    mFormatIndex.insert(code, index);
    return index;
}

// Resolves the font and format first, so the style may register new fonts, formats or palette
// colours even when its XF is shared.
int BookBuilder::xfIndex(const SheetStyle &style)
{
    XfEntry xf;
    xf.font = fontIndex(style.look);
    xf.format = formatIndex(style.numberFormat);
    switch (style.look.hAlign) {
    case HAlign::Default: xf.hAlign = 0; break;
    case HAlign::Left: xf.hAlign = 1; break;
    case HAlign::Center: xf.hAlign = 2; break;
    case HAlign::Right: xf.hAlign = 3; break;
    }
    switch (style.look.vAlign) {
    case VAlign::Top: xf.vAlign = 0; break;
    case VAlign::Center: xf.vAlign = 1; break;
    case VAlign::Default:
    case VAlign::Bottom: xf.vAlign = 2; break;
    }
    xf.wrap = style.look.wrap;
    xf.borders = style.thinBorders;
    if (style.look.background.isValid())
        xf.fill = mPalette.indexFor(style.look.background);
    // The test matches the XfEntry defaults, so styles that change nothing share XF 15 instead of
    // adding a record.
    if (xf.font == 0 && xf.format == 0 && xf.hAlign == 0 && xf.vAlign == 2 && !xf.wrap
        && !xf.borders && xf.fill < 0)
        return kDefaultCellXf;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(xf.font)
                            .arg(xf.format)
                            .arg(xf.hAlign)
                            .arg(xf.vAlign)
                            .arg(int(xf.wrap))
                            .arg(int(xf.borders))
                            .arg(xf.fill);
    auto it = mXfIndex.constFind(key);
    if (it != mXfIndex.constEnd())
        return *it;
    mXfs.append(xf);
    // The first custom XF gets 15 + 1 = 16.
    const int index = kDefaultCellXf + int(mXfs.size());
    mXfIndex.insert(key, index);
    return index;
}

// Texts "a", "b", "a" get indexes 0, 1, 0 and leave mStringUses at 3.
int BookBuilder::stringIndex(const QString &text)
{
    ++mStringUses;
    auto it = mStringIndex.constFind(text);
    if (it != mStringIndex.constEnd())
        return int(*it);
    const quint32 index = quint32(mStrings.size());
    mStrings.append(text);
    mStringIndex.insert(text, index);
    return int(index);
}

// Writes one record per cell by its kind; an Empty cell only reaches here with a non-default XF
// and becomes a BLANK that carries just the format.
void BookBuilder::writeCell(Out &out, int row, int col, const SheetCell &cell, int xf)
{
    switch (cell.kind) {
    case CellKind::Empty:
        out.begin(biff::Blank);
        out.put16(row);
        out.put16(col);
        out.put16(xf);
        out.end();
        return;
    case CellKind::Text:
        out.begin(biff::LabelSst);
        out.put16(row);
        out.put16(col);
        out.put16(xf);
        out.put32(quint32(stringIndex(cell.text)));
        out.end();
        return;
    case CellKind::Number:
        // NaN and infinities cannot go into a NUMBER record, so they are written as a BOOLERR
        // error with code 0x24, which errorCodeText shows as #NUM!.
        if (std::isfinite(cell.number)) {
            out.begin(biff::Number);
            out.put16(row);
            out.put16(col);
            out.put16(xf);
            out.putF64(cell.number);
            out.end();
            return;
        }
        out.begin(biff::BoolErr);
        out.put16(row);
        out.put16(col);
        out.put16(xf);
        out.put8(0x24);
        out.put8(1);
        out.end();
        return;
    case CellKind::Boolean:
    case CellKind::Error: {
        // A Boolean writes value byte 1 for any nonzero number with flag 0. An Error writes its
        // code with flag 1.
        const int code = cell.kind == CellKind::Error ? errorCode(cell.text) : -1;
        if (cell.kind == CellKind::Error && code < 0) {
            // An error text with no known code is written again as a Text cell with the same XF,
            // which adds it to the shared strings.
            writeCell(out, row, col, SheetCell{CellKind::Text, cell.text, 0, cell.style}, xf);
            return;
        }
        out.begin(biff::BoolErr);
        out.put16(row);
        out.put16(col);
        out.put16(xf);
        out.put8(cell.kind == CellKind::Error ? code : (cell.number != 0 ? 1 : 0));
        out.put8(cell.kind == CellKind::Error ? 1 : 0);
        out.end();
        return;
    }
    }
}

// Fails with a reason and leaves *stream untouched if the sheet exceeds the row or column limit or
// a text cell is too long. Otherwise it writes BOF, the default sizes, COLINFO, DIMENSIONS, the
// rows and cells, WINDOW2, MERGEDCELLS and EOF in that order.
bool BookBuilder::sheetStream(const ExcelSheet &sheet, bool selected, QByteArray *stream,
                              QString *reason)
{
    const int rows = sheet.rowCount();
    const int cols = sheet.colCount();
    if (rows > XlsWriter::kMaxRows) {
        *reason = QStringLiteral("工作表有 %1 行，Excel 97-2003 工作簿（.xls）最多容纳 %2 行，"
                                 "请改存为 .xlsx 格式")
                      .arg(rows)
                      .arg(XlsWriter::kMaxRows);
        return false;
    }
    if (cols > XlsWriter::kMaxCols) {
        *reason = QStringLiteral("工作表有 %1 列，Excel 97-2003 工作簿（.xls）最多容纳 %2 列，"
                                 "请改存为 .xlsx 格式")
                      .arg(cols)
                      .arg(XlsWriter::kMaxCols);
        return false;
    }
    // Resolves every style of the sheet once, up front, so each cell only looks up its cached XF.
    QVector<int> styleXf(sheet.styles.size());
    for (qsizetype i = 0; i < sheet.styles.size(); ++i)
        styleXf[i] = xfIndex(sheet.styles[i]);

    Out out;
    // A rough size guess of 12 bytes per cell plus room for the fixed records.
    out.data.reserve(qsizetype(rows) * cols * 12 + 4096);
    out.begin(biff::Bof);
    out.put16(biff::kBiff8Version);
    out.put16(biff::kBofWorksheet);
    out.put16(0x0DBB);
    out.put16(0x07CC);
    out.put32(0);
    out.put32(6);
    out.end();

    out.begin(biff::DefaultRowHeight);
    out.put16(0);
    // The default row height is scaled by 15 and clamped to 1..0x7FFF, so 20 gives 300.
    out.put16(qBound(1, sheet.defaultRowHeight * 15, 0x7FFF));
    out.end();
    out.begin(biff::DefColWidth);
    // The default width is converted as (width - 5) / 7, rounded and never negative, so 72 gives
    // 67 / 7 = 9.57, written as 10.
    out.put16(qMax(0, int(std::lround((sheet.defaultColWidth - 5) / 7.0))));
    out.end();
    // Each column gets its own COLINFO record. The width becomes px * 256 / 7 rounded, so 64 gives
    // 2341. A hidden column gets width 0 and bit 0x0001.
    for (int c = 0; c < cols; ++c) {
        const bool hidden = sheet.columnHidden(c);
        const int px = hidden ? 0 : sheet.columnWidth(c);
        out.begin(biff::ColInfo);
        out.put16(c);
        out.put16(c);
        out.put16(qBound(0, int(std::lround(px * 256.0 / 7.0)), 0xFFFF));
        out.put16(kDefaultCellXf);
        out.put16((hidden ? 0x0001 : 0) | 0x0002);
        out.put16(0);
        out.end();
    }
    out.begin(biff::Dimensions);
    out.put32(0);
    out.put32(quint32(rows));
    out.put16(0);
    out.put16(cols);
    out.put16(0);
    out.end();

    // A style index outside sheet.styles falls back to the default XF 15.
    auto cellXf = [&](const SheetCell &cell) {
        return cell.style >= 0 && cell.style < styleXf.size() ? styleXf[cell.style] : kDefaultCellXf;
    };
    // Plain empty cells produce no record at all.
    auto cellWritten = [&](const SheetCell &cell) {
        return cell.kind != CellKind::Empty || cellXf(cell) != kDefaultCellXf;
    };
    // Rows are handled in blocks of 32: the ROW records of a block come first, then the cell
    // records of the same rows.
    for (int block = 0; block < rows; block += 32) {
        const int blockEnd = qMin(rows, block + 32);
        for (int r = block; r < blockEnd; ++r) {
            // The ROW record stores the first written column and one past the last, so cells in
            // columns 2 and 5 give 2 and 6.
            int first = -1;
            int last = -1;
            for (int c = 0; c < cols; ++c) {
                if (cellWritten(sheet.cell(r, c))) {
                    if (first < 0)
                        first = c;
                    last = c;
                }
            }
            // A row with no written cell still gets a ROW record when it has its own height, so
            // that height is kept.
            const bool customHeight = r < sheet.rowHeights.size() && sheet.rowHeights[r] > 0;
            if (first < 0 && !customHeight)
                continue;
            out.begin(biff::Row);
            out.put16(r);
            out.put16(first < 0 ? 0 : first);
            out.put16(first < 0 ? 0 : last + 1);
            out.put16(qBound(1, sheet.rowHeight(r) * 15, 0x7FFF));
            out.put16(0);
            out.put16(0);
            out.put16(0x0100 | (customHeight ? 0x0040 : 0));
            out.put16(kDefaultCellXf);
            out.end();
        }
        for (int r = block; r < blockEnd; ++r) {
            for (int c = 0; c < cols; ++c) {
                const SheetCell &cell = sheet.cell(r, c);
                if (!cellWritten(cell))
                    continue;
                // An over-long text aborts the whole sheet, and the partial output is discarded.
                // The reason names the cell by column letters and 1-based row.
                if (cell.kind == CellKind::Text && cell.text.size() > XlsWriter::kMaxText) {
                    *reason = QStringLiteral("单元格 %1%2 的文字超过 %3 个字符，Excel 工作簿容纳不下")
                                  .arg(columnName(c))
                                  .arg(r + 1)
                                  .arg(XlsWriter::kMaxText);
                    return false;
                }
                writeCell(out, r, c, cell, cellXf(cell));
            }
        }
    }

    out.begin(biff::Window2);
    // Only the sheet passed with selected set gets the other option word; workbookStream passes
    // that for the first sheet.
    out.put16(selected ? 0x06B6 : 0x00B6);
    for (int i = 0; i < 8; ++i)
        out.put16(i == 2 ? 64 : 0);
    out.end();

    // Merges are clipped to the sheet bounds, and a range that shrinks to one cell or none is
    // dropped.
    QVector<QRect> merges;
    for (const QRect &m : sheet.merges) {
        const QRect inside = m.intersected(QRect(0, 0, cols, rows));
        if (inside.width() * inside.height() > 1)
            merges.append(inside);
    }
    // Writes at most 1026 ranges per MERGEDCELLS record, so 2000 ranges give records of 1026 and
    // 974.
    for (qsizetype start = 0; start < merges.size(); start += 1026) {
        const qsizetype n = qMin<qsizetype>(1026, merges.size() - start);
        out.begin(biff::MergedCells);
        out.put16(int(n));
        for (qsizetype i = start; i < start + n; ++i) {
            // QRect bottom() and right() are inclusive, so a 2x2 range at the origin writes 0, 1,
            // 0, 1.
            out.put16(merges[i].top());
            out.put16(merges[i].bottom());
            out.put16(merges[i].left());
            out.put16(merges[i].right());
        }
        out.end();
    }
    out.begin(biff::Eof);
    out.end();
    *stream = std::move(out.data);
    return true;
}

void BookBuilder::writeFont(Out &out, const FontEntry &font)
{
    out.begin(biff::Font);
    out.put16(font.twips);
    // Italic and strike-out are packed into one option word, and bold maps to weight 700 against
    // 400.
    out.put16((font.italic ? 0x0002 : 0) | (font.strikeOut ? 0x0008 : 0));
    out.put16(font.color);
    out.put16(font.bold ? 700 : 400);
    out.put16(0);
    out.put8(font.underline ? 1 : 0);
    out.put8(0);
    // The charset byte is 0 when every character of the name is below 128, and 0x86 otherwise.
    bool ascii = true;
    for (QChar ch : font.name)
        ascii = ascii && ch.unicode() < 128;
    out.put8(ascii ? 0 : 0x86);
    out.put8(0);
    // The name is cut to 255 UTF-16 units and always written as 16-bit characters, which flag byte
    // 1 marks.
    const QString name = font.name.left(255);
    out.put8(int(name.size()));
    out.put8(1);
    out.putUtf16(name);
    out.end();
}

// Style XFs and cell XFs differ in their type word and attribute byte.
void BookBuilder::writeXf(Out &out, const XfEntry &xf, bool styleXf)
{
    out.begin(biff::Xf);
    out.put16(xf.font);
    out.put16(xf.format);
    out.put16(styleXf ? 0xFFF5 : 0x0001);
    // Packs hAlign in the low bits, wrap as 0x08 and vAlign from bit 4, so Center with Top and
    // wrap gives 2 | 8 | 0 = 0x0A.
    out.put8(xf.hAlign | (xf.wrap ? 0x08 : 0) | xf.vAlign << 4);
    out.put8(0);
    out.put8(0);
    out.put8(styleXf ? 0 : 0xFC);
    quint32 border1 = 0;
    quint32 border2 = 0;
    // Thin borders put a style nibble of 1 on each of the four sides, with kBlackIndex in each
    // side's colour field.
    if (xf.borders) {
        border1 = 0x1111u | quint32(kBlackIndex) << 16 | quint32(kBlackIndex) << 23;
        border2 = quint32(kBlackIndex) | quint32(kBlackIndex) << 7;
    }
    // A fill sets the pattern bit and writes the fill index as the pattern colour beside the fixed
    // 64. Without a fill, both colour fields hold the fixed 64 and 65.
    if (xf.fill >= 0)
        border2 |= 1u << 26;
    out.put32(border1);
    out.put32(border2);
    out.put16(xf.fill >= 0 ? (xf.fill | 64 << 7) : (64 | 65 << 7));
    out.end();
}

void BookBuilder::writeSst(Out &out)
{
    // Puts at least 8 strings in each EXTSST bucket and more as the table grows, so 3000 strings
    // give (3000 + 127) / 128 = 24 per bucket.
    const int perBucket = qMax(8, int((mStrings.size() + 127) / 128));
    QVector<QPair<quint32, quint16>> buckets;
    out.begin(biff::Sst);
    out.put32(mStringUses);
    out.put32(quint32(mStrings.size()));
    for (qsizetype i = 0; i < mStrings.size(); ++i) {
        const QString &s = mStrings[i];
        // A string is written with 16-bit characters if any character is above 0xFF, and with one
        // byte per character otherwise.
        bool wide = false;
        for (QChar ch : s)
            wide = wide || ch.unicode() > 0xFF;
        const int width = wide ? 2 : 1;
        // The header (count and flags) is never split; start a CONTINUE
        // when it would not fit together with the first character.
        if (out.recordSize() + 3 + (s.isEmpty() ? 0 : width) > biff::kMaxRecordData) {
            out.end();
            out.begin(biff::Continue);
        }
        if (i % perBucket == 0)
            buckets.append({quint32(out.data.size()), quint16(out.recordSize() + 4)});
        out.put16(int(s.size()));
        out.put8(wide ? 1 : 0);
        qsizetype done = 0;
        while (done < s.size()) {
            // Room is counted in characters. When a string goes on in a new CONTINUE record, that
            // record starts with the width flag again before the remaining characters.
            qsizetype room = (biff::kMaxRecordData - out.recordSize()) / width;
            if (room <= 0) {
                out.end();
                out.begin(biff::Continue);
                out.put8(wide ? 1 : 0);
                continue;
            }
            const qsizetype n = qMin(room, s.size() - done);
            for (qsizetype k = done; k < done + n; ++k) {
                if (wide)
                    out.put16(s[k].unicode());
                else
                    out.put8(s[k].unicode());
            }
            done += n;
        }
    }
    out.end();
    out.begin(biff::ExtSst);
    out.put16(perBucket);
    for (const auto &bucket : buckets) {
        out.put32(bucket.first);
        out.put16(bucket.second);
        out.put16(0);
    }
    out.end();
}

// Must run after sheetStream for every sheet, since it writes the fonts, formats, XFs, palette and
// strings those calls gathered.
QByteArray BookBuilder::globals(const QList<const ExcelSheet *> &sheets,
                                QVector<qsizetype> *sheetOffsetAt)
{
    Out out;
    out.begin(biff::Bof);
    out.put16(biff::kBiff8Version);
    out.put16(biff::kBofGlobals);
    out.put16(0x0DBB);
    out.put16(0x07CC);
    out.put32(0);
    out.put32(6);
    out.end();
    out.begin(biff::CodePage);
    // Code page 1200 marks the strings as UTF-16.
    out.put16(1200);
    out.end();
    out.begin(biff::Window1);
    for (int v : {0, 0, 0x3A5C, 0x2328, 0x0038, 0, 0, 1, 0x0258})
        out.put16(v);
    out.end();
    out.begin(biff::DateMode);
    // The date mode comes from the first sheet alone, and an empty list writes 0.
    out.put16(sheets.isEmpty() || !sheets.first()->date1904 ? 0 : 1);
    out.end();
    // Four copies of the default font fill indexes 0 to 3, which fontIndex's numbering of the
    // custom fonts relies on.
    for (int i = 0; i < 4; ++i)
        writeFont(out, mDefaultFont);
    for (const FontEntry &font : mFonts)
        writeFont(out, font);
    for (qsizetype i = 0; i < mFormats.size(); ++i) {
        out.begin(biff::Format);
        out.put16(kFirstCustomFormat + int(i));
        out.put16(int(mFormats[i].size()));
        out.put8(1);
        out.putUtf16(mFormats[i]);
        out.end();
    }
    // 15 style XFs, then the default cell XF, give the cell XF the index 15 that kDefaultCellXf
    // assumes.
    for (int i = 0; i < 15; ++i)
        writeXf(out, XfEntry(), true);
    writeXf(out, XfEntry(), false);
    for (const XfEntry &xf : mXfs)
        writeXf(out, xf, false);
    out.begin(biff::Style);
    out.put16(0x8000);
    out.put8(0);
    out.put8(0xFF);
    out.end();
    out.begin(biff::Palette);
    // Writes every palette slot from kFirst, each as red, green and blue plus a zero byte.
    out.put16(Palette::kCount);
    for (int i = Palette::kFirst; i < Palette::kFirst + Palette::kCount; ++i) {
        const QColor c = mPalette.color(i);
        out.put8(c.red());
        out.put8(c.green());
        out.put8(c.blue());
        out.put8(0);
    }
    out.end();
    for (const ExcelSheet *sheet : sheets) {
        out.begin(biff::BoundSheet);
        // Records where the 4-byte stream position will go; it is written as 0 here and patched
        // later by workbookStream.
        sheetOffsetAt->append(out.data.size());
        out.put32(0);
        out.put8(0);
        out.put8(0);
        // The sheet name is cut to 31 UTF-16 units.
        const QString name = sheet->name.left(31);
        out.put8(int(name.size()));
        out.put8(1);
        out.putUtf16(name);
        out.end();
    }
    writeSst(out);
    out.begin(biff::Eof);
    out.end();
    return out.data;
}

} // namespace

// Builds every sheet first and stops at the first failing sheet, keeping its reason. Only the
// first sheet is marked selected.
bool XlsWriter::workbookStream(const QList<const ExcelSheet *> &sheets, QByteArray *stream,
                               QString *reason)
{
    if (sheets.isEmpty()) {
        *reason = QStringLiteral("没有要写入的工作表");
        return false;
    }
    BookBuilder builder(*sheets.first());
    QVector<QByteArray> sheetStreams;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        QByteArray bytes;
        if (!builder.sheetStream(*sheets[i], i == 0, &bytes, reason))
            return false;
        sheetStreams.append(std::move(bytes));
    }
    QVector<qsizetype> offsetAt;
    QByteArray all = builder.globals(sheets, &offsetAt);
    qsizetype total = all.size();
    for (const QByteArray &s : sheetStreams)
        total += s.size();
    all.reserve(total);
    // Each offset is the length of everything written before that sheet, so a 1000-byte globals
    // part and a 500-byte first sheet give offsets 1000 and 1500.
    for (qsizetype i = 0; i < sheetStreams.size(); ++i) {
        qToLittleEndian<quint32>(quint32(all.size()), all.data() + offsetAt[i]);
        all.append(sheetStreams[i]);
        // Frees each sheet's bytes once they are appended, so only one full copy stays in memory.
        sheetStreams[i].clear();
    }
    *stream = std::move(all);
    return true;
}

bool XlsWriter::toBytes(const QList<const ExcelSheet *> &sheets, QByteArray *file, QString *reason)
{
    QByteArray stream;
    if (!workbookStream(sheets, &stream, reason))
        return false;
    // The finished BIFF8 stream is stored as the only stream of the compound file, under the name
    // "Workbook".
    return ole::writeSingleStream("Workbook", stream, file, reason);
}

} // namespace tarvo::excel
