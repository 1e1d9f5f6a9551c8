// Speed of the expression evaluator and the number format on typical
// take-off formulas.
#include "formula/numberformat.h"
#include "formula/tcalcclass.h"

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

// The same formula is used by the parse-and-evaluate benchmark and the evaluate-only benchmark, so
// the gap between their times is the cost of setFormula on this text.
const QString kTypical = QStringLiteral("3.6*2.4+0.24*(1.5+2)");

const QStringList kMixed{
    QStringLiteral("3.6*2.4+0.24*(1.5+2)"),
    QStringLiteral("(3.75+1.019*2+2.88*4-0.8*6)*0.15"),
    QStringLiteral("0.7854*0.6^2*12"),
    QStringLiteral("2*3.141592653589*1.2"),
    QStringLiteral("(12.5-0.24*2)*3.3-1.5*2.1*2"),
    QStringLiteral("sqrt(3^2+4^2)*sin(30)"),
};

// Parse and evaluate, as a row evaluation does.
void BM_ParseEvaluateTypical(benchmark::State &state)
{
    // One calculator is built outside the loop, so each iteration times only setFormula followed
    // by evaluate on an object that already exists.
    TCalcClass calc;
    for (auto _ : state) {
        calc.setFormula(kTypical);
        benchmark::DoNotOptimize(calc.evaluate());
    }
    // Each iteration handles exactly one formula, so items per second is formulas per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseEvaluateTypical);

void BM_ParseEvaluateMixed(benchmark::State &state)
{
    TCalcClass calc;
    qsizetype i = 0;
    for (auto _ : state) {
        calc.setFormula(kMixed[i]);
        benchmark::DoNotOptimize(calc.evaluate());
        // The index wraps over the 6 formulas, giving the order 0, 1, … 5, 0, 1, so every formula
        // is parsed equally often over a long run.
        i = (i + 1) % kMixed.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseEvaluateMixed);

// A row that uses variables: set the formula, set the names (parses again),
// evaluate, as the row engine does.
void BM_ParseEvaluateWithVariables(benchmark::State &state)
{
    // Names and values are built in step, with a leading "0" and 0, so V<i> sits at position i+1
    // in both lists; for example, V2 is at position 3 with value 1.0.
    QStringList names{QStringLiteral("0")};
    QVector<long double> values{0};
    for (int i = 0; i < state.range(0); ++i) {
        names << QStringLiteral("V%1").arg(i);
        values << i * 0.5L;
    }
    const QString formula = QStringLiteral("(V1+V2)*2.4-v3/2");
    TCalcClass calc;
    for (auto _ : state) {
        calc.setFormula(formula);
        calc.setVariables(names);
        benchmark::DoNotOptimize(calc.evaluate(values));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseEvaluateWithVariables)->Arg(10)->Arg(1000);

// The same with a variable list that changed since the last row, so the name
// table is rebuilt every time.
void BM_ParseEvaluateWithNewVariables(benchmark::State &state)
{
    QStringList names[2];
    QVector<long double> values{0};
    for (QStringList &list : names)
        list << QStringLiteral("0");
    for (int i = 0; i < state.range(0); ++i) {
        names[0] << QStringLiteral("V%1").arg(i);
        names[1] << QStringLiteral("V%1").arg(i);
        values << i * 0.5L;
    }
    // With Arg(10), names[1] ends in W where names[0] ends in V9. The lists are equal in length
    // and differ in one name.
    names[1].last() = QStringLiteral("W");
    const QString formula = QStringLiteral("(V1+V2)*2.4-v3/2");
    TCalcClass calc;
    int turn = 0;
    for (auto _ : state) {
        calc.setFormula(formula);
        // turn alternates 1, 0, 1, 0, starting with names[1], so no two consecutive iterations
        // pass the same list.
        calc.setVariables(names[turn ^= 1]);
        benchmark::DoNotOptimize(calc.evaluate(values));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseEvaluateWithNewVariables)->Arg(10)->Arg(1000);

void BM_EvaluateOnly(benchmark::State &state)
{
    TCalcClass calc;
    // The formula is set once before the loop, so the loop times evaluate alone.
    calc.setFormula(kTypical);
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.evaluate());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateOnly);

void BM_ParseEvaluateLongChain(benchmark::State &state)
{
    // With Arg(1000000), this builds "1+1+…+1" with one million terms and 999 999 plus signs.
    QString formula = QStringLiteral("1");
    for (int i = 1; i < state.range(0); ++i)
        formula += QStringLiteral("+1");
    TCalcClass calc;
    for (auto _ : state) {
        calc.setFormula(formula);
        benchmark::DoNotOptimize(calc.evaluate());
    }
    // Items are counted per term, not per formula, so the rate stays comparable if the chain
    // length changes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseEvaluateLongChain)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_FormatQuantity(benchmark::State &state)
{
    // v moves by 0.001 each iteration (1.8762, 1.8772, …), so successive calls format different
    // values.
    long double v = 1.8762L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatNumber(v, u"0.######"));
        v += 0.001L;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatQuantity);

void BM_ReadNumber(benchmark::State &state)
{
    const QString text = QStringLiteral("1234.5678");
    for (auto _ : state)
        benchmark::DoNotOptimize(numberOrZero(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadNumber);

} // namespace
