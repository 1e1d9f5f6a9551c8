#include "reports/summaryexport.h"

#include "excel/gridexchange.h"
#include "excel/xlswriter.h"
#include "platform/datagrid.h"
#include "platform/safefile.h"

namespace tarvo::summaryexport {

bool writeXls(const DataGrid &table, const QString &path, QString *error)
{
    const QRect range(0, 0, 7, table.rowCount());
    const excel::ExcelSheet sheet = excel::sheetFromGrid(table, range, excel::GridExportOptions());
    QByteArray bytes;
    QString reason;
    if (!excel::XlsWriter::toBytes({&sheet}, &bytes, &reason)) {
        if (error)
            *error = QStringLiteral("无法导出到 %1: %2").arg(path, reason);
        return false;
    }
    return writeFileAtomically(path, bytes, error);
}

} // namespace tarvo::summaryexport
