/*
 * Builds an .xlsx workbook in memory by having libxlsxwriter write it into a temporary folder,
 * then reading the file back. toBytes first refuses an empty list, or any sheet beyond the row and
 * column limits, before anything is written. It then sets the workbook's default font from the
 * first sheet and adds one worksheet per sheet, in order. For each sheet, writeSheet turns every
 * SheetStyle into a libxlsxwriter format, sets column widths, row heights and merges, and then
 * writes the cells row by row. The first failure stops the whole book and leaves its reason in
 * *reason.
 */
#include "excel/xlsxfilewriter.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>

namespace tarvo::excel {

namespace {

// Makes a new format on every call, so callers build one per style and reuse it. A style without
// its own font name or size takes the sheet's, and with no size above zero anywhere it falls back
// to 9. Colours are masked to their 24 RGB bits, dropping the alpha byte of QRgb. A background is
// written as a solid pattern so that its colour is shown.
lxw_format *formatFor(lxw_workbook *book, const SheetStyle &style, const ExcelSheet &sheet)
{
    lxw_format *f = workbook_add_format(book);
    const CellStyle &look = style.look;
    const QByteArray font = (look.fontName.isEmpty() ? sheet.fontName : look.fontName).toUtf8();
    format_set_font_name(f, font.constData());
    format_set_font_size(f, look.fontSize > 0 ? look.fontSize : (sheet.fontSize > 0 ? sheet.fontSize : 9));
    if (look.bold)
        format_set_bold(f);
    if (look.italic)
        format_set_italic(f);
    if (look.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (look.strikeOut)
        format_set_font_strikeout(f);
    if (look.fontColor.isValid())
        format_set_font_color(f, lxw_color_t(look.fontColor.rgb() & 0xFFFFFF));
    if (look.background.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(look.background.rgb() & 0xFFFFFF));
    }
    switch (look.hAlign) {
    case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
    case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
    case HAlign::Default: break;
    }
    switch (look.vAlign) {
    case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
    case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
    case VAlign::Bottom:
    case VAlign::Default: break;
    }
    if (look.wrap)
        format_set_text_wrap(f);
    if (style.thinBorders)
        format_set_border(f, LXW_BORDER_THIN);
    // An empty number format is left unset, which Excel reads as General.
    if (!style.numberFormat.isEmpty()) {
        const QByteArray code = style.numberFormat.toUtf8();
        format_set_num_format(f, code.constData());
    }
    return f;
}

// Drops the characters Excel forbids in sheet names, keeps at most 31 characters and then trims
// spaces. A name left empty becomes Sheet plus the 1-based index, so an empty name at index 0
// gives Sheet1, while "Q1/Q2" gives "Q1Q2".
QString validSheetName(const QString &name, int index)
{
    QString out;
    for (QChar ch : name) {
        if (!QStringLiteral("[]:*?/\\").contains(ch))
            out += ch;
    }
    out = out.left(31).trimmed();
    return out.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : out;
}

// Cells with a negative or out-of-range style index get no format. Returns false with *reason set
// at the first over-long text or the first libxlsxwriter write error.
bool writeSheet(lxw_workbook *book, lxw_worksheet *ws, const ExcelSheet &sheet, QString *reason)
{
    QVector<lxw_format *> formats(sheet.styles.size(), nullptr);
    for (qsizetype i = 0; i < sheet.styles.size(); ++i)
        formats[i] = formatFor(book, sheet.styles[i], sheet);
    auto formatOf = [&](const SheetCell &cell) -> lxw_format * {
        return cell.style >= 0 && cell.style < formats.size() ? formats[cell.style] : nullptr;
    };
    // Hidden columns get width 0 plus the hidden flag; the others take their pixel width.
    for (int c = 0; c < sheet.colCount(); ++c) {
        lxw_row_col_options options{};
        options.hidden = sheet.columnHidden(c) ? 1 : 0;
        worksheet_set_column_pixels_opt(ws, lxw_col_t(c), lxw_col_t(c),
                                        options.hidden ? 0 : uint32_t(sheet.columnWidth(c)), nullptr,
                                        &options);
    }
    for (int r = 0; r < sheet.rowCount(); ++r) {
        // rowHeights may be shorter than the row count, and 0 means the default height. Pixels
        // become points at 0.75 each, so 20 px is written as 15 pt.
        if (r < sheet.rowHeights.size() && sheet.rowHeights[r] > 0)
            worksheet_set_row(ws, lxw_row_t(r), sheet.rowHeights[r] * 0.75, nullptr);
    }
    // Merges are clipped to the sheet, and those left covering one cell or none are skipped. The
    // range takes the format of its top-left cell; the cell loop below then writes each cell's own
    // value and format.
    for (const QRect &m : sheet.merges) {
        const QRect inside = m.intersected(QRect(0, 0, sheet.colCount(), sheet.rowCount()));
        if (inside.width() * inside.height() > 1)
            worksheet_merge_range(ws, lxw_row_t(inside.top()), lxw_col_t(inside.left()),
                                  lxw_row_t(inside.bottom()), lxw_col_t(inside.right()), "",
                                  formatOf(sheet.cell(inside.top(), inside.left())));
    }
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (int c = 0; c < sheet.colCount(); ++c) {
            const SheetCell &cell = sheet.cell(r, c);
            lxw_format *format = formatOf(cell);
            lxw_error error = LXW_NO_ERROR;
            switch (cell.kind) {
            // An empty cell is written only when it carries a format, so unstyled gaps stay absent
            // from the file.
            case CellKind::Empty:
                if (format)
                    error = worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), format);
                break;
            case CellKind::Number:
                // NaN and infinities cannot be stored as numbers, so they are written as the text
                // #NUM!.
                if (std::isfinite(cell.number)) {
                    error = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number, format);
                    break;
                }
                error = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), "#NUM!", format);
                break;
            case CellKind::Boolean:
                error = worksheet_write_boolean(ws, lxw_row_t(r), lxw_col_t(c), cell.number != 0, format);
                break;
            case CellKind::Text:
            case CellKind::Error: {
                // The limit counts UTF-16 code units of the QString. Going over it aborts the
                // whole workbook rather than cutting the text.
                if (cell.text.size() > XlsxFileWriter::kMaxText) {
                    *reason = QStringLiteral("单元格 %1%2 的文字超过 %3 个字符，Excel 工作簿容纳不下")
                                  .arg(columnName(c))
                                  .arg(r + 1)
                                  .arg(XlsxFileWriter::kMaxText);
                    return false;
                }
                const QByteArray text = cell.text.toUtf8();
                error = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), format);
                break;
            }
            }
            if (error != LXW_NO_ERROR) {
                *reason = QStringLiteral("写入单元格 %1%2 失败：%3")
                              .arg(columnName(c))
                              .arg(r + 1)
                              .arg(QString::fromUtf8(lxw_strerror(error)));
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool XlsxFileWriter::toBytes(const QList<const ExcelSheet *> &sheets, QByteArray *file, QString *reason)
{
    if (sheets.isEmpty()) {
        *reason = QStringLiteral("没有要写入的工作表");
        return false;
    }
    for (const ExcelSheet *sheet : sheets) {
        if (sheet->rowCount() > kMaxRows || sheet->colCount() > kMaxCols) {
            *reason = QStringLiteral("工作表有 %1 行 × %2 列，超出 Excel 工作簿的 %3 行 × %4 列")
                          .arg(sheet->rowCount())
                          .arg(sheet->colCount())
                          .arg(kMaxRows)
                          .arg(kMaxCols);
            return false;
        }
    }
    // libxlsxwriter writes to a file name; the caller puts the bytes in
    // place atomically.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *reason = QStringLiteral("无法建立临时文件夹：%1").arg(dir.errorString());
        return false;
    }
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("book.xlsx")));
    // libxlsxwriter's own scratch files go into the same temporary folder, which QTemporaryDir
    // removes when it goes out of scope.
    const QByteArray tmp = QFile::encodeName(dir.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(tmp.constData());
    lxw_workbook *book = workbook_new_opt(path.constData(), &options);
    if (!book) {
        *reason = QStringLiteral("无法建立 .xlsx 工作簿");
        return false;
    }
    // The workbook's default font (the first format libxlsxwriter made) is
    // the sheet's, so readers take unstyled cells as we meant them.
    if (lxw_format *normal = STAILQ_FIRST(book->formats)) {
        // Only the first sheet's font becomes the default, so unstyled cells of later sheets also
        // use it.
        const QByteArray font = sheets.first()->fontName.toUtf8();
        if (!font.isEmpty())
            format_set_font_name(normal, font.constData());
        if (sheets.first()->fontSize > 0)
            format_set_font_size(normal, sheets.first()->fontSize);
    }
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        QString name = validSheetName(sheets[i]->name, int(i));
        const QByteArray utf8 = name.toUtf8();
        lxw_worksheet *ws = workbook_add_worksheet(book, utf8.constData());
        // When libxlsxwriter refuses the cleaned name, the sheet falls back to the library's own
        // default name.
        if (!ws)
            ws = workbook_add_worksheet(book, nullptr);
        if (!ws || !writeSheet(book, ws, *sheets[i], reason)) {
            // writeSheet sets *reason whenever it fails, so this message covers a sheet that could
            // not be added at all. The workbook is still closed to release it.
            if (reason->isEmpty())
                *reason = QStringLiteral("无法添加工作表“%1”").arg(name);
            workbook_close(book);
            return false;
        }
    }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        *reason = QStringLiteral("无法写入 .xlsx 工作簿：%1").arg(QString::fromUtf8(lxw_strerror(error)));
        return false;
    }
    QFile written(QFile::decodeName(path));
    if (!written.open(QIODevice::ReadOnly)) {
        *reason = written.errorString();
        return false;
    }
    *file = written.readAll();
    return true;
}

} // namespace tarvo::excel
