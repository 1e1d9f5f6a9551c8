/*
 * Converts the document-info record to and from its eight fields, split and joined on "|" in one
 * fixed order.
 */
#include "worksheet/documentinfo.h"

namespace tarvo {

// The record holds three empty names, the report title, three "0" print flags and the number
// format, in parse's field order.
const QString DocumentInfo::kNewRecord = QStringLiteral("|||工程量计算表|0|0|0|0.######");

DocumentInfo DocumentInfo::parse(const QString &record)
{
    // Fields past the eighth are ignored, and value() reads any missing field as empty.
    const QStringList f = record.split(QLatin1Char('|'));
    DocumentInfo info;
    info.projectName = f.value(0);
    info.client = f.value(1);
    info.preparer = f.value(2);
    info.reportTitle = f.value(3);
    info.printClient = f.value(4);
    info.printPreparer = f.value(5);
    info.printDate = f.value(6);
    info.numberFormat = f.value(7);
    return info;
}

QString DocumentInfo::toRecord() const
{
    return QStringList{projectName, client, preparer, reportTitle,
                       printClient, printPreparer, printDate, numberFormat}
        .join(QLatin1Char('|'));
}

QString DocumentInfo::effectiveNumberFormat() const
{
    return numberFormat.isEmpty() ? QStringLiteral("0.######") : numberFormat;
}

} // namespace tarvo
