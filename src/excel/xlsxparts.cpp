/*
 * Reads the XML parts of an .xlsx package with QXmlStreamReader: relationship lists, the
 * workbook's sheet list and 1904 flag, the shared string table, the style sheet and a worksheet.
 * Each parser appends to its output. On broken XML it returns false with the part name, line
 * number and parser message in *reason. parseSheet relies on the other results: cells of type s
 * index the vector from parseSharedStrings, and each cell's s attribute indexes Styles::cellStyles
 * from parseStyles. A worksheet is gathered into loose entries first and placed into the sheet
 * only once its bounding size is known.
 */
#include "excel/xlsxparts.h"

#include "excel/numbertext.h"
#include "excel/palette.h"

#include <QXmlStreamReader>

#include <cmath>

namespace tarvo::excel::xlsx {

namespace {

// Row and column limits of the grid, used to reject row numbers and cell references beyond it.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

bool xmlFailed(const QXmlStreamReader &xml, const QString &part, QString *reason)
{
    if (!xml.hasError())
        return false;
    *reason = QStringLiteral("%1 的 XML 损坏（第 %2 行）：%3")
                  .arg(part)
                  .arg(xml.lineNumber())
                  .arg(xml.errorString());
    return true;
}

// Only the exact strings 1 and true count; an absent attribute gives an empty view and so false.
bool isTrue(QStringView value)
{
    return value == u"1" || value == u"true";
}

// Text with the _xHHHH_ escapes of characters XML cannot hold undone.
QString unescape(const QString &text)
{
    // An escape is seven characters long, so i + 6 must still be inside the text. _x0009_ becomes
    // a tab, and a run whose four middle characters are not hex is copied unchanged. Each escape
    // yields a single UTF-16 unit.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// An rgb attribute of 6 or 8 hex digits wins, and only its low 24 bits are kept, so an ARGB value
// loses its alpha. Otherwise an indexed colour is looked up in a Palette built once, with indexes
// 0 to 7 moved to 8 to 15. Any other form, such as a theme colour, gives an invalid QColor, which
// callers treat as no colour.
QColor colorOf(const QXmlStreamAttributes &attributes)
{
    const QStringView rgb = attributes.value(QLatin1String("rgb"));
    if (rgb.size() == 8 || rgb.size() == 6) {
        bool ok = false;
        const uint value = rgb.toString().toUInt(&ok, 16);
        if (ok)
            return QColor::fromRgb(value & 0xFFFFFF);
    }
    if (attributes.hasAttribute(QLatin1String("indexed"))) {
        const int index = attributes.value(QLatin1String("indexed")).toInt();
        static const Palette palette;
        return palette.color(index < 8 ? index + 8 : index);
    }
    return QColor();
}

// All text of the <t> elements inside the current element (a shared string
// or an inline string), leaving out phonetic runs.
QString collectText(QXmlStreamReader &xml)
{
    // Must be called with the reader on a start element; it reads on to the end element of the
    // same name. The counter copes with nested rPh, so <t> text inside phonetic runs is skipped.
    // readElementText consumes each <t> up to and including its end tag.
    QString text;
    int phonetic = 0;
    const QStringView end = xml.name();
    const QString endName = end.toString();
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return unescape(text);
}

} // namespace

// Returns the first entry with this id, or an empty string when none matches.
QString Relations::target(const QString &id) const
{
    for (const Entry &e : entries) {
        if (e.id == id)
            return e.target;
    }
    return QString();
}

// Matching only the end of the type lets a caller pass the trailing part of the relationship type
// URI. The first match in document order wins.
QString Relations::targetOfType(const QString &typeSuffix) const
{
    for (const Entry &e : entries) {
        if (e.type.endsWith(typeSuffix))
            return e.target;
    }
    return QString();
}

// Appends each Relationship in document order; out is not cleared first.
bool parseRelations(const QByteArray &data, Relations *out, QString *reason)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            const auto a = xml.attributes();
            out->entries.append({a.value(QLatin1String("Id")).toString(),
                                 a.value(QLatin1String("Type")).toString(),
                                 a.value(QLatin1String("Target")).toString()});
        }
    }
    return !xmlFailed(xml, QStringLiteral("关系部件"), reason);
}

bool parseWorkbook(const QByteArray &data, Workbook *out, QString *reason)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"workbookPr") {
            // A workbookPr without date1904 sets the flag to false.
            out->date1904 = isTrue(a.value(QLatin1String("date1904")));
        } else if (xml.name() == u"sheet") {
            QString id;
            // The id is matched by local name, so it is found whatever prefix the file uses for
            // the relationship namespace.
            for (const QXmlStreamAttribute &attribute : a) {
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            }
            out->sheets.append({a.value(QLatin1String("name")).toString(), id});
        }
    }
    return !xmlFailed(xml, QStringLiteral("工作簿部件"), reason);
}

bool parseSharedStrings(const QByteArray &data, QVector<QString> *out, QString *reason)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        // One entry per <si>, in order, so each position is the index that cells of type s refer
        // to.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            out->append(collectText(xml));
    }
    return !xmlFailed(xml, QStringLiteral("共享字符串部件"), reason);
}

// Builds one SheetStyle per <xf> under cellXfs in a single pass. Each resolves its fontId, fillId
// and borderId against the font, fill and border lists, and its numFmtId against the custom
// formats, all collected earlier in the same pass. Those sections must therefore precede cellXfs
// in the file.
bool parseStyles(const QByteArray &data, Styles *out, QString *reason)
{
    struct Font {
        QString name;
        double size = 0;
        bool bold = false, italic = false, underline = false, strike = false;
        QColor color;
    };
    QHash<int, QString> formats;
    QVector<Font> fonts;
    QVector<QColor> fills;
    QVector<bool> borders;
    // Names the last container opened among fonts, fills and borders. It is cleared at
    // cellStyleXfs, cellXfs and dxfs, so their child font, fill and border elements are not added
    // to the lists.
    QString section;
    bool inCellXfs = false;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Leaving cellXfs stops later xf and alignment elements from being taken as cell
            // formats.
            if (xml.name() == u"cellXfs")
                inCellXfs = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const auto a = xml.attributes();
        if (name == u"numFmt") {
            formats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                           a.value(QLatin1String("formatCode")).toString());
        } else if (name == u"fonts" || name == u"fills" || name == u"borders") {
            section = name.toString();
        } else if (name == u"cellXfs") {
            inCellXfs = true;
            section.clear();
        } else if (name == u"cellStyleXfs" || name == u"dxfs") {
            section.clear();
        } else if (section == u"fonts" && name == u"font") {
            fonts.append(Font());
        } else if (section == u"fonts" && !fonts.isEmpty()) {
            Font &f = fonts.last();
            // A b, i or strike element without val means on; u is on for any val except none,
            // including a missing val.
            const QStringView val = a.value(QLatin1String("val"));
            if (name == u"b")
                f.bold = val.isEmpty() || isTrue(val);
            else if (name == u"i")
                f.italic = val.isEmpty() || isTrue(val);
            else if (name == u"u")
                f.underline = val != u"none";
            else if (name == u"strike")
                f.strike = val.isEmpty() || isTrue(val);
            else if (name == u"sz")
                f.size = val.toDouble();
            else if (name == u"name")
                f.name = val.toString();
            else if (name == u"color")
                f.color = colorOf(a);
        } else if (section == u"fills" && name == u"fill") {
            fills.append(QColor());
        } else if (section == u"fills" && name == u"patternFill" && !fills.isEmpty()) {
            // Transparent black marks an explicit no-fill pattern. A later fgColor in the same
            // fill is then ignored, and the xf below treats the fill as none.
            if (a.value(QLatin1String("patternType")) == u"none")
                fills.last() = QColor(0, 0, 0, 0); // marks "no fill" until fgColor
        } else if (section == u"fills" && name == u"fgColor" && !fills.isEmpty()) {
            // A fill that is still invalid, or already holds an opaque colour, takes the fgColor;
            // the no-fill marker, with alpha 0, does not.
            if (fills.last().alpha() != 0 || !fills.last().isValid())
                fills.last() = colorOf(a);
        } else if (section == u"borders" && name == u"border") {
            borders.append(false);
        } else if (section == u"borders" && !borders.isEmpty()
                   && (name == u"left" || name == u"right" || name == u"top" || name == u"bottom")) {
            // One side with any style other than none makes the whole border count, since
            // SheetStyle keeps a single thin-border flag.
            if (!a.value(QLatin1String("style")).isEmpty() && a.value(QLatin1String("style")) != u"none")
                borders.last() = true;
        } else if (inCellXfs && name == u"xf") {
            SheetStyle style;
            const int fontId = a.value(QLatin1String("fontId")).toInt();
            // Name and size are kept only when they differ from the first font, which becomes the
            // sheet default below. Sizes outside (0, 4096) are ignored and the rest rounded, so
            // 10.5 gives 11. Black is treated as no colour.
            if (fontId >= 0 && fontId < fonts.size() && !fonts.isEmpty()) {
                const Font &f = fonts[fontId];
                const Font &base = fonts.first();
                if (f.name != base.name)
                    style.look.fontName = f.name;
                if (f.size != base.size && f.size > 0 && f.size < 4096)
                    style.look.fontSize = qMax(1, int(std::lround(f.size)));
                style.look.bold = f.bold;
                style.look.italic = f.italic;
                style.look.underline = f.underline;
                style.look.strikeOut = f.strike;
                if (f.color.isValid() && f.color != QColor(Qt::black))
                    style.look.fontColor = f.color;
            }
            const int fillId = a.value(QLatin1String("fillId")).toInt();
            if (fillId >= 0 && fillId < fills.size() && fills[fillId].isValid() && fills[fillId].alpha() != 0)
                style.look.background = fills[fillId];
            const int borderId = a.value(QLatin1String("borderId")).toInt();
            style.thinBorders = borderId >= 0 && borderId < borders.size() && borders[borderId];
            // A missing numFmtId reads as 0. Custom codes from numFmts take precedence over
            // builtinNumberFormat's text for the same id. General, in any letter case, is stored
            // as an empty format.
            const int numFmtId = a.value(QLatin1String("numFmtId")).toInt();
            style.numberFormat = formats.contains(numFmtId) ? formats.value(numFmtId)
                                                             : builtinNumberFormat(numFmtId);
            if (style.numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                style.numberFormat.clear();
            out->cellStyles.append(style);
        } else if (inCellXfs && name == u"alignment" && !out->cellStyles.isEmpty()) {
            // alignment is a child of its xf, so it edits the style just appended.
            // centerContinuous counts as centre, and vertical values other than top and center
            // stay Default.
            CellStyle &look = out->cellStyles.last().look;
            const QStringView h = a.value(QLatin1String("horizontal"));
            if (h == u"left")
                look.hAlign = HAlign::Left;
            else if (h == u"center" || h == u"centerContinuous")
                look.hAlign = HAlign::Center;
            else if (h == u"right")
                look.hAlign = HAlign::Right;
            const QStringView v = a.value(QLatin1String("vertical"));
            if (v == u"top")
                look.vAlign = VAlign::Top;
            else if (v == u"center")
                look.vAlign = VAlign::Center;
            look.wrap = isTrue(a.value(QLatin1String("wrapText")));
        }
    }
    // The first font is the workbook default. Its size becomes 0 when out of range, so parseSheet
    // then keeps the sheet's own size.
    if (!fonts.isEmpty()) {
        out->fontName = fonts.first().name;
        out->fontSize = fonts.first().size > 0 && fonts.first().size < 4096
            ? qMax(1, int(std::lround(fonts.first().size)))
            : 0;
    }
    return !xmlFailed(xml, QStringLiteral("样式部件"), reason);
}

// Parses an A1-style reference into a 0-based column and row. At most three upper-case letters are
// read in base 26 with A as 1: AB12 gives 1*26+2 = 28, so col 27 and row 11. Up to eight digits
// follow, and then the reference must end. No letters, no digits, row 0 or a value past the limits
// returns false and leaves *col and *row untouched.
bool parseCellRef(QStringView ref, int *col, int *row)
{
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z' && i < 3) {
        c = c * 26 + (ref[i].unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || c > kMaxCols)
        return false;
    qint64 r = 0;
    const qsizetype digits = i;
    while (i < ref.size() && ref[i] >= u'0' && ref[i] <= u'9' && i - digits < 8) {
        r = r * 10 + (ref[i].unicode() - u'0');
        ++i;
    }
    if (i != ref.size() || i == digits || r < 1 || r > kMaxRows)
        return false;
    *col = c - 1;
    *row = int(r - 1);
    return true;
}

// The sheet size is the bounding box of the non-empty cells, known only at the end, so cells are
// held as entries until then. Column ranges, row heights and merges are kept the same way and
// clipped to that size.
bool parseSheet(const QByteArray &data, const QVector<QString> &shared, const Styles &styles,
                ExcelSheet *sheet, QString *reason)
{
    struct Entry {
        int row;
        int col;
        SheetCell cell;
    };
    struct ColRange {
        int first;
        int last;
        int width;
        bool hidden;
    };
    QVector<Entry> entries;
    QVector<ColRange> colRanges;
    QHash<int, int> rowHeights;
    QVector<QRect> merges;
    QHash<int, int> styleOfXf;
    int row = -1;
    int col = -1;
    int rows = 0;
    int cols = 0;
    const QString part = QStringLiteral("工作表部件");
    auto fail = [&](const QString &why) {
        *reason = QStringLiteral("%1：%2").arg(part, why);
        return false;
    };
    // Maps an xf index to an index in sheet->styles, cached per xf. An xf that is out of range, or
    // equal to the default SheetStyle, gives -1. Equal styles from different xfs share one entry,
    // so the sheet's list holds no duplicates.
    auto sheetStyle = [&](int xf) {
        if (xf < 0 || xf >= styles.cellStyles.size())
            return -1;
        auto it = styleOfXf.constFind(xf);
        if (it != styleOfXf.constEnd())
            return *it;
        int index = -1;
        if (!(styles.cellStyles[xf] == SheetStyle())) {
            index = int(sheet->styles.indexOf(styles.cellStyles[xf]));
            if (index < 0) {
                index = int(sheet->styles.size());
                sheet->styles.append(styles.cellStyles[xf]);
            }
        }
        styleOfXf.insert(xf, index);
        return index;
    };

    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const auto a = xml.attributes();
        if (name == u"sheetFormatPr") {
            if (a.hasAttribute(QLatin1String("defaultRowHeight"))) {
                // Heights are in points and become pixels at 4/3, so 15 pt gives 20 px.
                const double pt = a.value(QLatin1String("defaultRowHeight")).toDouble();
                if (pt > 0 && pt < 1000)
                    sheet->defaultRowHeight = qMax(1, int(std::lround(pt * 4 / 3)));
            }
            // Widths are in characters at 7 px each. Without defaultColWidth, baseColWidth plus
            // 5/7 is used: a base of 8 gives 8 5/7 characters, which is 61 px.
            const double width = a.hasAttribute(QLatin1String("defaultColWidth"))
                ? a.value(QLatin1String("defaultColWidth")).toDouble()
                : a.value(QLatin1String("baseColWidth")).toDouble() + 5.0 / 7;
            if (width > 0 && width < 256 * 7)
                sheet->defaultColWidth = int(std::lround(width * 7));
        } else if (name == u"col") {
            // min and max are 1-based and inclusive, and max is cut at the last column. A hidden
            // range gets width 0 and an unusable width gets -1. Ranges are applied in order, so
            // later ones overwrite earlier ones where they overlap.
            const int first = a.value(QLatin1String("min")).toInt();
            const int last = qMin(a.value(QLatin1String("max")).toInt(), kMaxCols);
            const double width = a.value(QLatin1String("width")).toDouble();
            const bool hidden = isTrue(a.value(QLatin1String("hidden")));
            if (first >= 1 && first <= last) {
                colRanges.append({first - 1, last - 1,
                                  hidden ? 0 : width > 0 && width < 256 * 7 ? int(std::lround(width * 7)) : -1,
                                  hidden});
            }
        } else if (name == u"row") {
            // Without r, the row follows the previous one, starting at 0 while row is still -1.
            // col is reset so that cells without r start at column 0.
            if (a.hasAttribute(QLatin1String("r"))) {
                bool ok = false;
                const int r = a.value(QLatin1String("r")).toInt(&ok);
                if (!ok || r < 1 || r > kMaxRows)
                    return fail(QStringLiteral("行号 %1 不合理").arg(a.value(QLatin1String("r"))));
                row = r - 1;
            } else {
                ++row;
            }
            if (row >= kMaxRows)
                return fail(QStringLiteral("行数超出格式"));
            col = -1;
            if (a.hasAttribute(QLatin1String("ht"))) {
                const double pt = a.value(QLatin1String("ht")).toDouble();
                if (pt > 0 && pt < 1000)
                    rowHeights.insert(row, qMax(1, int(std::lround(pt * 4 / 3))));
            }
        } else if (name == u"c") {
            // A cell's r sets both column and row, overriding the current row; without it, the
            // cell takes the next column.
            if (a.hasAttribute(QLatin1String("r"))) {
                int r = 0;
                if (!parseCellRef(a.value(QLatin1String("r")), &col, &r))
                    return fail(QStringLiteral("单元格引用“%1”不合理").arg(a.value(QLatin1String("r"))));
                row = r;
            } else {
                ++col;
            }
            if (row < 0 || col >= kMaxCols)
                return fail(QStringLiteral("单元格不在行内或超出列数"));
            // The cap counts every stored entry, styled empty cells included, and is checked
            // before this one is added.
            if (entries.size() >= ExcelSheet::kMaxCells)
                return fail(QStringLiteral("单元格超过 %1 个，太大无法读取").arg(ExcelSheet::kMaxCells));
            const QString type = a.value(QLatin1String("t")).toString();
            Entry e{row, col, SheetCell()};
            e.cell.style = sheetStyle(a.value(QLatin1String("s")).toInt());
            QString value;
            QString inlineText;
            bool haveValue = false;
            bool haveInline = false;
            // Reads the cell's children up to its end tag: the cached value in <v> and inline text
            // in <is>. A formula <f> is skipped, so only its stored result is kept.
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                    haveValue = true;
                } else if (xml.name() == u"is") {
                    inlineText = collectText(xml);
                    haveInline = true;
                } else if (xml.name() == u"f") {
                    xml.skipCurrentElement();
                }
            }
            // A cell of type s without a <v> stays empty but keeps its style.
            if (type == u"s") {
                bool ok = false;
                const qint64 index = value.trimmed().toLongLong(&ok);
                if (haveValue && (!ok || index < 0 || index >= shared.size()))
                    return fail(QStringLiteral("单元格引用的共享字符串 %1 不存在").arg(value.left(40)));
                if (haveValue)
                    e.cell = SheetCell{CellKind::Text, shared[index], 0, e.cell.style};
            } else if (type == u"inlineStr") {
                if (haveInline)
                    e.cell = SheetCell{CellKind::Text, inlineText, 0, e.cell.style};
            } else if (type == u"str" || type == u"d") {
                if (haveValue)
                    e.cell = SheetCell{CellKind::Text, unescape(value), 0, e.cell.style};
            } else if (type == u"b") {
                if (haveValue)
                    e.cell = SheetCell{CellKind::Boolean, {}, value.trimmed() == u"1" ? 1.0 : 0.0, e.cell.style};
            } else if (type == u"e") {
                if (haveValue)
                    e.cell = SheetCell{CellKind::Error, value, 0, e.cell.style};
            } else if (haveValue && !value.trimmed().isEmpty()) {
                bool ok = false;
                const double number = value.trimmed().toDouble(&ok);
                if (!ok)
                    return fail(QStringLiteral("单元格的数值“%1”不是数字").arg(value.left(40)));
                e.cell = std::isfinite(number) ? SheetCell{CellKind::Number, {}, number, e.cell.style}
                                               : SheetCell{CellKind::Error, QStringLiteral("#NUM!"), 0, e.cell.style};
            }
            // Only non-empty cells extend the size; a styled empty cell is stored but may fall
            // outside it.
            if (e.cell.kind != CellKind::Empty) {
                rows = qMax(rows, row + 1);
                cols = qMax(cols, col + 1);
            }
            if (e.cell.kind != CellKind::Empty || e.cell.style >= 0)
                entries.append(std::move(e));
        } else if (name == u"mergeCell") {
            // A ref such as B2:C4 becomes QRect(QPoint(1,1), QPoint(2,3)), whose corners are
            // inclusive: width 2, height 3. A lone reference or reversed ends are ignored.
            const QStringList ends = a.value(QLatin1String("ref")).toString().split(u':');
            int c1, r1, c2, r2;
            if (ends.size() == 2 && parseCellRef(ends[0], &c1, &r1) && parseCellRef(ends[1], &c2, &r2)
                && c1 <= c2 && r1 <= r2)
                merges.append(QRect(QPoint(c1, r1), QPoint(c2, r2)));
        }
    }
    if (xmlFailed(xml, part, reason))
        return false;
    // Multiplied in 64 bits so that two large counts cannot overflow before the comparison.
    if (qint64(rows) * cols > ExcelSheet::kMaxCells)
        return fail(QStringLiteral("工作表有 %1 行 × %2 列，太大无法读取").arg(rows).arg(cols));
    // The default font from parseStyles replaces the sheet's only when it is present.
    if (!styles.fontName.isEmpty())
        sheet->fontName = styles.fontName;
    if (styles.fontSize > 0)
        sheet->fontSize = styles.fontSize;
    sheet->resize(rows, cols);
    for (Entry &e : entries) {
        // Entries past the bounding size can only be styled empty cells, and they are dropped.
        if (e.row < rows && e.col < cols)
            sheet->cell(e.row, e.col) = std::move(e.cell);
    }
    sheet->columns.resize(cols);
    for (const ColRange &range : colRanges) {
        for (int c = range.first; c <= range.last && c < cols; ++c)
            sheet->columns[c] = SheetColumn{range.width, range.hidden};
    }
    // 0 marks rows without their own height; the heights that are given are capped at kMaxPixels.
    sheet->rowHeights.fill(0, rows);
    for (auto it = rowHeights.constBegin(); it != rowHeights.constEnd(); ++it) {
        if (it.key() < rows)
            sheet->rowHeights[it.key()] = qMin(it.value(), ExcelSheet::kMaxPixels);
    }
    const QRect inside(0, 0, cols, rows);
    for (const QRect &m : merges) {
        const QRect clipped = m.intersected(inside);
        // Clipping can shrink a merge to one cell or to nothing; those are dropped.
        if (clipped.width() * clipped.height() > 1)
            sheet->merges.append(clipped);
    }
    return true;
}

} // namespace tarvo::excel::xlsx
