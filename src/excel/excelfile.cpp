/*
 * Reads and writes whole workbooks. load() reads the file under a size limit and hands the bytes
 * to loadBytes(), which picks the .xls or .xlsx reader by the leading bytes. save() builds the
 * file bytes with the writer chosen by name, then writes them atomically. Only a read failure
 * produces a message naming the file.
 */
#include "excel/excelfile.h"

#include "excel/olecontainer.h"
#include "excel/xlsxfilewriter.h"
#include "excel/xlsxreader.h"
#include "excel/xlswriter.h"
#include "platform/inputfile.h"
#include "platform/safefile.h"

#include <QDir>

namespace tarvo::excel::excelfile {

namespace {

QString readMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("无法读取 Excel 文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

bool isXlsxName(const QString &path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

ReadStatus loadBytes(QByteArrayView bytes, const QString &path, int index, LoadedSheet *out,
                     QString *error)
{
    QString reason;
    ReadStatus status;
    // The compound-file signature is checked first and a zip is recognised by "PK". Anything else
    // fails without calling a reader, with a separate reason for an empty file.
    if (ole::hasSignature(bytes)) {
        status = XlsReader::read(bytes, index, out, &reason);
    } else if (bytes.startsWith("PK")) {
        status = XlsxReader::read(bytes, index, out, &reason);
    } else {
        status = ReadStatus::Failed;
        reason = bytes.isEmpty() ? QStringLiteral("文件是空的")
                                 : QStringLiteral("不是 Excel 工作簿（.xls 或 .xlsx）");
    }
    // Only Failed fills the error; NoSuchSheet and success clear it.
    if (status == ReadStatus::Failed)
        *error = readMessage(path, reason);
    else
        error->clear();
    return status;
}

ReadStatus load(const QString &path, int index, LoadedSheet *out, QString *error)
{
    // A regular file only, read to its size: a FIFO cannot stall the window
    // and a small workbook never asks for the whole limit.
    QByteArray bytes;
    QString why;
    if (!inputfile::read(path, kMaxFileBytes, &bytes, &why)) {
        *error = readMessage(path, why);
        return ReadStatus::Failed;
    }
    return loadBytes(bytes, path, index, out, error);
}

bool save(const ExcelSheet &sheet, const QString &path, QString *error)
{
    QByteArray bytes;
    QString reason;
    // The writers take a list of sheets, which here holds just this one. Nothing reaches the disk
    // unless the bytes were built.
    const bool built = isXlsxName(path) ? XlsxFileWriter::toBytes({&sheet}, &bytes, &reason)
                                        : XlsWriter::toBytes({&sheet}, &bytes, &reason);
    if (!built) {
        *error = QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return writeFileAtomically(path, bytes, error);
}

} // namespace tarvo::excel::excelfile
