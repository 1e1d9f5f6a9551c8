#include "excel/excelfile.h"

#include "excel/olecontainer.h"
#include "excel/xlsxfilewriter.h"
#include "excel/xlsxreader.h"
#include "excel/xlswriter.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (ole::hasSignature(bytes)) {
        status = XlsReader::read(bytes, index, out, &reason);
    } else if (bytes.startsWith("PK")) {
        status = XlsxReader::read(bytes, index, out, &reason);
    } else {
        status = ReadStatus::Failed;
        reason = bytes.isEmpty() ? QStringLiteral("文件是空的")
                                 : QStringLiteral("不是 Excel 工作簿（.xls 或 .xlsx）");
    }
    if (status == ReadStatus::Failed)
        *error = readMessage(path, reason);
    else
        error->clear();
    return status;
}

ReadStatus load(const QString &path, int index, LoadedSheet *out, QString *error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        *error = readMessage(path, QStringLiteral("这是一个文件夹。"));
        return ReadStatus::Failed;
    }
    if (info.size() > kMaxFileBytes) {
        *error = readMessage(path, QStringLiteral("文件太大（超过 %1 MB）").arg(kMaxFileBytes >> 20));
        return ReadStatus::Failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = readMessage(path, file.errorString());
        return ReadStatus::Failed;
    }
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        *error = readMessage(path, QStringLiteral("文件太大（超过 %1 MB）").arg(kMaxFileBytes >> 20));
        return ReadStatus::Failed;
    }
    return loadBytes(bytes, path, index, out, error);
}

bool save(const ExcelSheet &sheet, const QString &path, QString *error)
{
    QByteArray bytes;
    QString reason;
    const bool built = isXlsxName(path) ? XlsxFileWriter::toBytes({&sheet}, &bytes, &reason)
                                        : XlsWriter::toBytes({&sheet}, &bytes, &reason);
    if (!built) {
        *error = QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return writeFileAtomically(path, bytes, error);
}

} // namespace tarvo::excel::excelfile
