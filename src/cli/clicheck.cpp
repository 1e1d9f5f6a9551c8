/*
 * Runs the lint and diff commands on worksheets read as saved, without recalculation. loadSheet
 * picks the reader by extension and writes its own error to the error stream, so a command only
 * has to return 2 when it fails. Lint prints one line per CheckFormulas finding. Diff compares the
 * two grids with CompareSheets, prints one line per row change built by changeLine from describe
 * and version, then one line per item total. Results go through putLine, which throws OutputError
 * on a short write and leaves the caller to turn that into an exit status.
 */
#include "cli/clicheck.h"
#include "cli/clioutput.h"

#include "formula/numberformat.h"
#include "settings/settings.h"
#include "worksheet/formulacheck.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/sheetdiff.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QIODevice>

namespace tarvo {

namespace {

void writeLine(QIODevice &device, const QString &text)
{
    device.write((text + u'\n').toUtf8());
}

// Reads a .Fac or .csv worksheet as it was saved (no recalculation).
bool loadSheet(Worksheet &sheet, const QString &path, QIODevice &err)
{
    QString error;
    bool ok = false;
    // Suffix tests ignore letter case, so "A.CSV" and "a.Fac" both load. Any other name leaves ok
    // false and fills error here.
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        ok = sheetcsv::load(sheet, path, &error);
    else if (path.endsWith(QLatin1String(".fac"), Qt::CaseInsensitive))
        ok = sheetfile::load(sheet, path, &error);
    else
        error = QStringLiteral("不支持的文件格式: %1 (支持 .Fac 和 .csv)").arg(path);
    if (!ok)
        writeLine(err, QStringLiteral("tarvo-cli: ") + error);
    return ok;
}

// Keeps up to six decimals and adds '+' only above zero: 2.5 gives "+2.5", zero gets no sign, and
// a negative keeps the sign formatNumber writes.
QString signedNumber(long double value)
{
    const QString text = formatNumber(value, u"0.######");
    return value > 0 ? u'+' + text : text;
}

// Joins whichever of code, name and place are non-empty with '|'. For example, code "1-1", no name
// and place "A" give "1-1|A"; all three empty give an empty key.
QString describe(const DiffRowText &t)
{
    QStringList key;
    for (const QString *part : {&t.code, &t.name, &t.place}) {
        if (!part->isEmpty())
            key.append(*part);
    }
    return key.join(u'|');
}

// Newlines in the formula become spaces so each change stays on one output line. An empty quantity
// reads 0, and unit and total appear only when set.
QString version(const DiffRowText &t)
{
    QString text = t.formula.isEmpty() ? QStringLiteral("(无公式)") : t.formula;
    text.replace(u'\n', u' ');
    text += QStringLiteral(" = ") + (t.quantity.isEmpty() ? QStringLiteral("0") : t.quantity);
    if (!t.unit.isEmpty())
        text += u' ' + t.unit;
    if (!t.total.isEmpty())
        text += QStringLiteral(" 合价 ") + t.total;
    return text;
}

QString changeLine(const RowChange &c)
{
    switch (c.kind) {
    case RowChange::Added:
        return QStringLiteral("+ 行%1 %2: %3").arg(c.after.row).arg(describe(c.after), version(c.after));
    case RowChange::Removed:
        return QStringLiteral("- 行%1 %2: %3").arg(c.before.row).arg(describe(c.before), version(c.before));
    case RowChange::Changed:
        break;
    }
    // The key comes from the after side, while both row numbers and both versions are shown. Each
    // delta is appended only when non-zero, and a move is flagged even with no delta.
    QString line = QStringLiteral("~ 行%1→行%2 %3: %4 → %5")
                       .arg(c.before.row)
                       .arg(c.after.row)
                       .arg(describe(c.after), version(c.before), version(c.after));
    if (c.quantityDelta != 0)
        line += QStringLiteral("; 数量 %1").arg(signedNumber(c.quantityDelta));
    if (c.totalDelta != 0)
        line += QStringLiteral("; 合价 %1").arg(signedNumber(c.totalDelta));
    if (c.moved)
        line += QStringLiteral("; 位置移动");
    return line;
}

} // namespace

int runLint(const QStringList &args, QIODevice &out, QIODevice &err)
{
    if (args.size() != 1) {
        writeLine(err, QStringLiteral("用法: tarvo-cli lint IN"));
        return 2;
    }
    Settings settings;
    Worksheet sheet(settings);
    if (!loadSheet(sheet, args.first(), err))
        return 2;
    const QVector<Finding> findings = CheckFormulas(sheet);
    for (const Finding &f : findings)
        putLine(out, QStringLiteral("行%1: %2").arg(f.row).arg(f.message));
    return findings.isEmpty() ? 0 : 1;
}

int runDiff(const QStringList &args, QIODevice &out, QIODevice &err)
{
    if (args.size() != 2) {
        writeLine(err, QStringLiteral("用法: tarvo-cli diff A B"));
        return 2;
    }
    Settings settings;
    Worksheet before(settings);
    Worksheet after(settings);
    // The || short-circuits: when A fails, B is not read, so only one error line appears.
    if (!loadSheet(before, args.at(0), err) || !loadSheet(after, args.at(1), err))
        return 2;
    const SheetDiff diff = CompareSheets(before.grid(), after.grid());
    for (const RowChange &c : diff.changes)
        putLine(out, changeLine(c));
    for (const ItemTotals &item : diff.items) {
        QString line = QStringLiteral("= %1: 数量 %2 → %3 (%4)")
                           .arg(item.name.isEmpty() ? QStringLiteral("(无项目名称)") : item.name,
                                formatNumber(item.quantityBefore, u"0.######"),
                                formatNumber(item.quantityAfter, u"0.######"),
                                signedNumber(item.quantityAfter - item.quantityBefore));
        // Quantities keep up to six decimals and money two; the total part is dropped when both
        // totals are zero.
        if (item.totalBefore != 0 || item.totalAfter != 0)
            line += QStringLiteral("; 合价 %1 → %2 (%3)")
                        .arg(formatNumber(item.totalBefore, u"0.00"), formatNumber(item.totalAfter, u"0.00"),
                             signedNumber(item.totalAfter - item.totalBefore));
        putLine(out, line);
    }
    return diff.same() ? 0 : 1;
}

} // namespace tarvo
