/*
 * Moves project properties between the dialog's struct and a worksheet. read collects the
 * document-info record, column visibility and number format. apply writes them back, touching only
 * what differs and recalculating when the quantity format changes. Both map a format text through
 * formatIndex, so an unknown format falls back to the first list entry.
 */
#include "reports/projectproperties.h"

#include "formula/numberformat.h"
#include "worksheet/columns.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"

namespace tarvo {

namespace {

QString fieldText(const QString &text)
{
    QString result = text;
    result.replace(u'|', QChar(0xFF5C));
    return result;
}

QString switchText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QStringList ProjectProperties::formatCaptions()
{
    return {QStringLiteral("自动"), QStringLiteral("0.00"), QStringLiteral("0.000"),
            QStringLiteral("0.0000"), QStringLiteral("0.00000")};
}

int ProjectProperties::formatIndex(const QString &format)
{
    // indexOf gives -1 for a text not in the list, which becomes 0.
    const int index = int(quantityFormats().indexOf(format));
    return index < 0 ? 0 : index;
}

ProjectProperties ProjectProperties::read(const Worksheet &sheet)
{
    const DocumentInfo info = sheet.documentInfo();
    ProjectProperties p;
    p.projectName = info.projectName;
    p.client = info.client;
    p.preparer = info.preparer;
    p.reportTitle = info.reportTitle;
    p.printClient = info.printClient == QLatin1String("1");
    p.printPreparer = info.printPreparer == QLatin1String("1");
    p.printDate = info.printDate == QLatin1String("1");
    // Struct index i stands for grid column i+1; column 0 is not covered.
    for (int i = 0; i < kColumnCount; ++i)
        p.columnVisible[i] = !sheet.grid().isColHidden(i + 1);
    p.numberFormat = quantityFormats().at(formatIndex(info.numberFormat));
    return p;
}

void ProjectProperties::apply(Worksheet &sheet) const
{
    bool changed = false;
    DataGrid &grid = sheet.grid();
    for (int i = 0; i < kColumnCount; ++i) {
        // Toggled only when hidden while meant visible, or shown while meant hidden.
        if (grid.isColHidden(i + 1) == columnVisible[i]) {
            grid.setColHidden(i + 1, !columnVisible[i]);
            changed = true;
        }
    }
    const QString format = quantityFormats().at(formatIndex(numberFormat));
    // The format is normalised first, so an unknown text becomes entry 0, and only a real change
    // runs RecalcAll.
    if (format != sheet.numberFormat()) {
        sheet.setNumberFormat(format);
        RecalcAll(sheet);
        changed = true;
    }
    DocumentInfo info;
    info.projectName = fieldText(projectName);
    info.client = fieldText(client);
    info.preparer = fieldText(preparer);
    info.reportTitle = fieldText(reportTitle);
    info.printClient = switchText(printClient);
    info.printPreparer = switchText(printPreparer);
    info.printDate = switchText(printDate);
    // Takes the sheet's format after any change above, not the struct's raw text.
    info.numberFormat = sheet.numberFormat();
    // Compared with the record as stored in row 0 of the system column, so an unchanged record is
    // neither rewritten nor marks the document modified.
    if (info.toRecord() != grid.text(col::kSystem, 0)) {
        sheet.setDocumentInfo(info);
        changed = true;
    }
    if (changed)
        sheet.setModified(true);
}

} // namespace tarvo
