// Feeds arbitrary formulas to the evaluator and arbitrary texts to the number
// reader, and checks the promises the row layer relies on: a formula either
// parses or reports an error, evaluation gives a finite number or a failure,
// and every number formats as plain digits that read back.
#include "formula/numberformat.h"
#include "formula/tcalcclass.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace tarvo;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkFormatted(long double value)
{
    for (const QString &pattern : quantityFormats()) {
        const QString text = formatNumber(value, pattern);
        check(!text.contains(u'e') && !text.contains(u'n') && text != u"-0");
        check(readNumber(text).has_value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is read, so both well-formed text
    // and raw UTF-16 (lone surrogates, NUL) reach the tokenizer.
    const uint8_t mode = data[0];
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const qsizetype restSize = qsizetype(size - 1);
    const QString text = (mode & 1)
        ? QString(reinterpret_cast<const QChar *>(rest), restSize / 2)
        : QString::fromUtf8(rest, restSize);

    static const QStringList names{"0", "a", "B", "wall_2", "x1", "长度", "a"};
    static const QVector<long double> values{0, 2.5L, -3, 1e4000L, 0.125L, 7, 9};
    static const QVector<long double> fewer{0, 1};

    TCalcClass calc;
    if (mode & 2)
        calc.setVariables(names);
    calc.setFormula(text);
    if (mode & 4)
        calc.setVariables(names); // parse again against the names, as the row layer does
    check(calc.formula().size() == text.size());
    check(calc.hasTree() != calc.hasError());
    check(calc.hasError() == !calc.errorText().isEmpty());

    const CalcResult r = calc.evaluate((mode & 8) ? fewer : values);
    if (!calc.hasTree())
        check(r.failure() == CalcFailure::NoFormula);
    if (r.ok()) {
        check(std::isfinite(r.value()));
        checkFormatted(r.value());
    } else {
        check(r.failure() != CalcFailure::None);
    }
    // Evaluating twice gives the same outcome: the tree is not consumed.
    const CalcResult again = calc.evaluate((mode & 8) ? fewer : values);
    check(again.failure() == r.failure());
    check(!r.ok() || again.value() == r.value() || std::isnan(r.value()));

    if (const std::optional<long double> n = readNumber(text)) {
        check(std::isfinite(*n));
        checkFormatted(*n);
    }
    return 0;
}
