#pragma once

#include <QString>
#include <QStringList>

namespace tarvo {

// The document-info record kept in cell (11, 0): eight fields joined by "|",
// no quoting. Missing fields read as empty.
struct DocumentInfo {
    static constexpr int kFieldCount = 8;
    static const QString kNewRecord; // "|||工程量计算表|0|0|0|0.######"

    QString projectName;
    QString client;
    QString preparer;
    QString reportTitle;
    QString printClient;    // "1" / "0"
    QString printPreparer;  // "1" / "0"
    QString printDate;      // "1" / "0"
    QString numberFormat;   // empty means "0.######"

    static DocumentInfo parse(const QString &record);
    QString toRecord() const;
    // The number format the record asks for, "0.######" when the field is empty.
    QString effectiveNumberFormat() const;
};

} // namespace tarvo
