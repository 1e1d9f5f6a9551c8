/*
 * Reads one sheet of an .xlsx workbook held in memory. Package wraps a libzip archive opened over
 * the caller's bytes and hands out parts by name, capping each part's unpacked size while it
 * reads. XlsxReader::read first finds the workbook part through the package relationships, falling
 * back to xl/workbook.xml, and parses it for the sheet list. It then loads the workbook's
 * relationships, shared strings and styles, and finally the chosen worksheet part. resolve,
 * folderOf and relsOf turn relationship targets into archive entry names. One buffer is reused for
 * every part, so each parse finishes before the next read overwrites it.
 */
#include "excel/xlsxreader.h"

#include "excel/numbertext.h"
#include "excel/palette.h"
#include "excel/xlsxparts.h"

#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>

namespace tarvo::excel {

namespace {

// zip_discard closes the archive without writing anything back, which fits an archive opened
// read-only.
struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};

class Package
{
public:
    bool open(QByteArrayView bytes, QString *reason)
    {
        zip_error_t error;
        zip_error_init(&error);
        // With freep 0 the source does not take over the bytes, so the caller's buffer must
        // outlive this Package; read() keeps `file` alive for the whole call.
        zip_source_t *source = zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error);
        if (!source) {
            *reason = QStringLiteral("无法读取压缩包");
            zip_error_fini(&error);
            return false;
        }
        mZip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (!mZip) {
            // When zip_open_from_source fails, the source still belongs to the caller and has to
            // be freed here; on success the archive owns it.
            zip_source_free(source);
            *reason = QStringLiteral("不是 .xlsx 工作簿（压缩包损坏：%1）")
                          .arg(QString::fromUtf8(zip_error_strerror(&error)));
            zip_error_fini(&error);
            return false;
        }
        zip_error_fini(&error);
        const zip_int64_t entries = zip_get_num_entries(mZip.get(), 0);
        // zip_get_num_entries returns -1 on error, so a negative count is rejected together with
        // an oversized one.
        if (entries < 0 || entries > XlsxReader::kMaxEntries) {
            *reason = QStringLiteral("压缩包的条目数（%1）不合理").arg(entries);
            return false;
        }
        return true;
    }

    bool has(const QString &name) const
    {
        return zip_name_locate(mZip.get(), name.toUtf8().constData(), 0) >= 0;
    }

    // The unpacked part; the size is counted while unpacking, so a
    // directory that lies about it cannot slip a bomb through.
    bool read(const QString &name, QByteArray *data, QString *reason) const
    {
        const zip_int64_t index = zip_name_locate(mZip.get(), name.toUtf8().constData(), 0);
        if (index < 0) {
            *reason = QStringLiteral("工作簿缺少部件 %1").arg(name);
            return false;
        }
        // zip_fclose runs as the deleter, so the entry is closed on every return path below.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(
            zip_fopen_index(mZip.get(), zip_uint64_t(index), 0), zip_fclose);
        if (!file) {
            *reason = QStringLiteral("无法解压部件 %1：%2")
                          .arg(name, QString::fromUtf8(zip_strerror(mZip.get())));
            return false;
        }
        data->clear();
        char buffer[1 << 16];
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0) {
                *reason = QStringLiteral("部件 %1 解压失败：%2")
                              .arg(name, QString::fromUtf8(zip_file_strerror(file.get())));
                return false;
            }
            if (n == 0)
                return true;
            // The limit is checked before appending, so `data` never grows past kMaxPartBytes; the
            // message reports it in MB, 64 << 20 >> 20 = 64.
            if (data->size() + n > XlsxReader::kMaxPartBytes) {
                *reason = QStringLiteral("部件 %1 解压后超过 %2 MB，不予读取")
                              .arg(name)
                              .arg(XlsxReader::kMaxPartBytes >> 20);
                return false;
            }
            data->append(buffer, qsizetype(n));
        }
    }

private:
    std::unique_ptr<zip_t, ZipCloser> mZip;
};

// A target of a relationship, relative to the folder of its source part.
QString resolve(const QString &baseFolder, const QString &target)
{
    // Absolute targets are rooted at the archive: "/xl/workbook.xml" becomes "xl/workbook.xml".
    // Otherwise "." is dropped and ".." removes the previous folder, e.g. base "xl/" with
    // "../docProps/app.xml" gives "docProps/app.xml"; a ".." at the root is ignored.
    if (target.startsWith(u'/'))
        return target.mid(1);
    QStringList parts = (baseFolder + target).split(u'/', Qt::SkipEmptyParts);
    QStringList out;
    for (const QString &p : parts) {
        if (p == QLatin1String(".."))
            out.isEmpty() ? void() : out.removeLast();
        else if (p != QLatin1String("."))
            out << p;
    }
    return out.join(u'/');
}

QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    // "xl/workbook.xml" gives "xl/", keeping the slash so a name can be appended directly; a part
    // with no slash gives an empty folder.
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString relsOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; with no slash, slash is -1 and the
    // result is "_rels/" plus the whole name plus ".rels".
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

ReadStatus XlsxReader::read(QByteArrayView file, int index, LoadedSheet *out, QString *reason)
{
    Package zip;
    if (!zip.open(file, reason))
        return ReadStatus::Failed;
    QByteArray xml;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // The package relationships are optional; without them, or without an officeDocument entry,
    // the conventional workbook path is used.
    if (zip.has(QStringLiteral("_rels/.rels"))) {
        if (!zip.read(QStringLiteral("_rels/.rels"), &xml, reason))
            return ReadStatus::Failed;
        xlsx::Relations rels;
        if (!xlsx::parseRelations(xml, &rels, reason))
            return ReadStatus::Failed;
        const QString target = rels.targetOfType(QStringLiteral("/officeDocument"));
        if (!target.isEmpty())
            workbookPart = resolve(QString(), target);
    }
    if (!zip.read(workbookPart, &xml, reason)) {
        // When the part is simply absent, the archive is treated as not being a workbook at all,
        // replacing the lower-level message from Package::read.
        if (!zip.has(workbookPart))
            *reason = QStringLiteral("不是 .xlsx 工作簿（没有工作簿部件）");
        return ReadStatus::Failed;
    }
    xlsx::Workbook book;
    if (!xlsx::parseWorkbook(xml, &book, reason))
        return ReadStatus::Failed;
    xlsx::Relations rels;
    const QString relsPart = relsOf(workbookPart);
    // Without workbook relationships `rels` stays empty, so the shared strings and styles fall
    // back to their default names and the sheet lookup below fails.
    if (zip.has(relsPart)) {
        if (!zip.read(relsPart, &xml, reason) || !xlsx::parseRelations(xml, &rels, reason))
            return ReadStatus::Failed;
    }
    // The sheet names are filled before the index is checked, so a caller that gets NoSuchSheet
    // still receives the list to choose from.
    out->sheetNames.clear();
    for (const xlsx::SheetEntry &s : book.sheets)
        out->sheetNames << s.name;
    if (index < 0 || index >= book.sheets.size())
        return ReadStatus::NoSuchSheet;

    const QString base = folderOf(workbookPart);
    // A part named by relationship type wins; otherwise the conventional file name in the
    // workbook's folder is tried.
    auto partOf = [&](const QString &type, const QString &fallback) {
        const QString target = rels.targetOfType(type);
        return target.isEmpty() ? base + fallback : resolve(base, target);
    };
    QVector<QString> shared;
    const QString sharedPart = partOf(QStringLiteral("/sharedStrings"), QStringLiteral("sharedStrings.xml"));
    // Shared strings and styles are optional parts; when absent they stay empty and parseSheet
    // gets them that way.
    if (zip.has(sharedPart)) {
        if (!zip.read(sharedPart, &xml, reason) || !xlsx::parseSharedStrings(xml, &shared, reason))
            return ReadStatus::Failed;
    }
    xlsx::Styles styles;
    const QString stylesPart = partOf(QStringLiteral("/styles"), QStringLiteral("styles.xml"));
    if (zip.has(stylesPart)) {
        if (!zip.read(stylesPart, &xml, reason) || !xlsx::parseStyles(xml, &styles, reason))
            return ReadStatus::Failed;
    }
    const QString sheetTarget = rels.target(book.sheets[index].relationId);
    if (sheetTarget.isEmpty()) {
        *reason = QStringLiteral("工作表“%1”没有对应的部件").arg(book.sheets[index].name);
        return ReadStatus::Failed;
    }
    const QString sheetPart = resolve(base, sheetTarget);
    if (!zip.read(sheetPart, &xml, reason))
        return ReadStatus::Failed;
    // The sheet is reset so nothing from an earlier read survives, and its name and date system
    // are set first because parseSheet expects them already in place.
    out->sheet = ExcelSheet();
    out->sheet.name = book.sheets[index].name;
    out->sheet.date1904 = book.date1904;
    if (!xlsx::parseSheet(xml, shared, styles, &out->sheet, reason))
        return ReadStatus::Failed;
    return ReadStatus::Ok;
}

} // namespace tarvo::excel
