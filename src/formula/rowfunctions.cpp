#include "formula/rowfunctions.h"

namespace tarvo {

QString ExpandRowFunctions(const QString &text, RowFunctionContext &ctx)
{
    if (text.contains(QLatin1String("SUB"))) {
        rowfunctions::buildSummaryRow(ctx, false);
        return QString();
    }
    if (text.contains(QLatin1String("SUN"))) {
        rowfunctions::buildSummaryRow(ctx, true);
        return QString();
    }
    QString result = text;
    if (result.contains(QLatin1String("SUJ")))
        result = rowfunctions::coordinatedSum(ctx);

    if (result.contains(QLatin1String("SUMU"))) {
        const auto expanded = rowfunctions::expandNeighbourSum(result, ctx, false);
        if (!expanded)
            return text;
        result = *expanded;
    }
    if (result.contains(QLatin1String("SUMD"))) {
        const auto expanded = rowfunctions::expandNeighbourSum(result, ctx, true);
        if (!expanded)
            return text;
        result = *expanded;
    }
    if (result.contains(QLatin1String("SUMJA"))) {
        const auto expanded = rowfunctions::expandRunSum(result, ctx, true);
        if (!expanded)
            return text;
        result = *expanded;
    }
    if (result.contains(QLatin1String("SUMJ"))) {
        const auto expanded = rowfunctions::expandRunSum(result, ctx, false);
        if (!expanded)
            return text;
        result = *expanded;
    }
    // Each expansion removes one call. Quantities never hold "SUM", but a
    // damaged file could put it there: more rounds than calls means such a
    // text, and the formula is left unexpanded instead of growing forever.
    qsizetype rounds = result.count(QLatin1String("SUM"));
    while (result.contains(QLatin1String("SUM"))) {
        if (rounds-- <= 0)
            return text;
        const auto expanded = rowfunctions::expandSum(result, ctx);
        if (!expanded)
            return text;
        result = *expanded;
    }
    result.replace(u'{', u'(');
    result.replace(u'}', u')');
    return result;
}

} // namespace tarvo
