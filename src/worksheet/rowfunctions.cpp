#include "worksheet/rowfunctions.h"

#include "worksheet/rowtext.h"

namespace tarvo {

namespace {

// Every row-function name starts with "SU"; most formulas hold none, and no
// braces either, and pass as they are after one look at each character.
bool plainFormula(const QString &text)
{
    const qsizetype n = text.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c == u'{' || c == u'}' || (c == u'S' && i + 1 < n && s[i + 1] == u'U'))
            return false;
    }
    return true;
}

} // namespace

QString ExpandRowFunctions(const QString &text, RowFunctionContext &ctx)
{
    if (plainFormula(text))
        return text;
    if (!rowtext::hasName(text, u"SU")) {
        // Not plain without a row function: it holds braces.
        QString plain = text;
        plain.replace(u'{', u'(');
        plain.replace(u'}', u')');
        return plain;
    }
    if (rowtext::hasName(text, u"SUB")) {
        rowfunctions::buildSummaryRow(ctx, false);
        return QString();
    }
    if (rowtext::hasName(text, u"SUN")) {
        rowfunctions::buildSummaryRow(ctx, true);
        return QString();
    }
    QString result = text;
    if (rowtext::hasName(result, u"SUJ"))
        result = rowfunctions::coordinatedSum(ctx);

    if (rowtext::hasName(result, u"SUMU")) {
        const auto expanded = rowfunctions::expandNeighbourSum(result, ctx, false);
        if (!expanded)
            return text;
        result = *expanded;
    }
    if (rowtext::hasName(result, u"SUMD")) {
        const auto expanded = rowfunctions::expandNeighbourSum(result, ctx, true);
        if (!expanded)
            return text;
        result = *expanded;
    }
    if (rowtext::hasName(result, u"SUMJA")) {
        const auto expanded = rowfunctions::expandRunSum(result, ctx, true);
        if (!expanded)
            return text;
        result = *expanded;
    }
    if (rowtext::hasName(result, u"SUMJ")) {
        const auto expanded = rowfunctions::expandRunSum(result, ctx, false);
        if (!expanded)
            return text;
        result = *expanded;
    }
    // Each expansion removes one call. Quantities never hold "SUM", but a
    // damaged file could put it there: more rounds than calls means such a
    // text, and the formula is left unexpanded instead of growing forever.
    qsizetype rounds = -1;
    while (rowtext::hasName(result, u"SUM")) {
        if (rounds < 0)
            rounds = result.count(QLatin1String("SUM"));
        if (rounds-- <= 0)
            return text;
        const auto expanded = rowfunctions::expandSum(result, ctx);
        if (!expanded)
            return text;
        result = *expanded;
    }
    if (result.contains(u'{') || result.contains(u'}')) {
        result.replace(u'{', u'(');
        result.replace(u'}', u')');
    }
    return result;
}

} // namespace tarvo
