// Arbitrary bytes as a CSV worksheet: decoding, parsing, filling a worksheet
// and full and optimised recalculation passes over whatever formulas the
// bytes hold. Checks that every quantity the engine writes is a plain number
// or the failure text, and that the sheet writes out again.
#include "settings/settings.h"
#include "formula/numberformat.h"
#include "worksheet/recalc.h"
#include "worksheet/rowengine.h"
#include "worksheet/columns.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/worksheet.h"

#include <cstdint>
#include <cstdlib>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const auto text = csv::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!text)
        return 0;
    const auto table = csv::parse(*text);
    if (!table)
        return 0;
    // Keep the sheet small enough that one input runs quickly.
    if (table->size() > 400)
        return 0;
    for (const QStringList &record : *table) {
        if (record.size() > 40)
            return 0;
    }
    static Settings settings;
    Worksheet sheet(settings);
    if (!sheetcsv::fromText(sheet, *text, nullptr))
        return 0;
    // Quantities from the bytes are cleared, so every quantity left
    // afterwards was written by the engine.
    for (int row = 1; row < sheet.grid().rowCount(); ++row)
        sheet.grid().setText(col::kAmount, row, QString());
    sheet.setCurrentCell(col::kFormula, sheet.grid().rowCount() - 2);
    RecalcAll(sheet);
    RecalcOptimized(sheet);
    // One edit outside a pass as well, on the last-but-one row.
    if (sheet.grid().rowCount() > 2)
        sheet.grid().setText(col::kFormula, sheet.grid().rowCount() - 2, sheet.grid().text(col::kFormula, 1));
    for (int row = 1; row < sheet.grid().rowCount(); ++row) {
        const QString &amount = sheet.grid().text(col::kAmount, row);
        if (amount.isEmpty() || amount == QString::fromUtf16(kFormulaError))
            continue;
        if (!readNumber(amount) || amount.contains(u'e') || amount.contains(u'E'))
            std::abort();
    }
    (void)sheetcsv::toCsvBytes(sheet.grid());
    return 0;
}
