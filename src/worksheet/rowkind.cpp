/*
 * Classifies a row by its system marker first and its code cell second, so a subtotal marker
 * outranks a chapter or summary-line code; anything else is plain.
 */
#include "worksheet/rowkind.h"

#include "platform/datagrid.h"
#include "worksheet/columns.h"

namespace tarvo {

RowKind rowKind(const DataGrid &grid, int row)
{
    const QString &marker = grid.text(col::kSystem, row);
    if (marker == QLatin1String("SUN"))
        return RowKind::SubByName;
    if (marker == QLatin1String("SUJ"))
        return RowKind::SubCoordinated;
    if (marker == QLatin1String("SUB"))
        return RowKind::SubByPlace;
    const QString &code = grid.text(col::kCode, row);
    // Only exact texts match: a code such as "!!" or "*A" leaves the row plain.
    if (code == QLatin1String("!"))
        return RowKind::SummaryLine;
    if (code == QLatin1String("*"))
        return RowKind::Chapter;
    return RowKind::Plain;
}

} // namespace tarvo
