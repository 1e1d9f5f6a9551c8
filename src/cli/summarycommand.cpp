/*
 * Implements the summary command: run() parses the arguments, checks the output choice, loads the
 * worksheet by the input's extension, builds the chosen table into a DataGrid and writes it. The
 * table goes as CSV to `out`, or to a CSV file, a workbook or a PDF. Every refusal or failure is
 * thrown as a Failure and caught only in runSummary, which turns it into a message on `err` and
 * exit code 2; any other exception passes through. The output checks come before the input is
 * loaded, so a bad -o fails without reading the file.
 */
#include "cli/summarycommand.h"
#include "cli/clioutput.h"

#include "platform/datagrid.h"
#include "platform/safefile.h"
#include "reports/classifiedsummary.h"
#include "reports/directcost.h"
#include "reports/summaryexport.h"
#include "reports/summaryreport.h"
#include "platform/reportprinter.h"
#include "reports/variablelist.h"
#include "settings/settings.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIODevice>

#include <optional>

namespace tarvo {

// The header's extern declaration, seen first, gives this const array external linkage, so it can
// be used from other files.
const char kSummaryUsage[] =
    "  tarvo-cli summary IN --by name|location|code|cost|variables [-o OUT.csv|.xls|.xlsx|.pdf]\n";

namespace {

// One value per --by word; tableNamed maps the words exactly and with letter case significant.
enum class Table { ByName, ByLocation, ByCode, Cost, Variables };

std::optional<Table> tableNamed(const QString &name)
{
    if (name == QLatin1String("name"))
        return Table::ByName;
    if (name == QLatin1String("location"))
        return Table::ByLocation;
    if (name == QLatin1String("code"))
        return Table::ByCode;
    if (name == QLatin1String("cost"))
        return Table::Cost;
    if (name == QLatin1String("variables"))
        return Table::Variables;
    return std::nullopt;
}

// Thrown out of run(). showUsage is true for argument mistakes, which get the usage text after the
// message. It is false for file or environment errors.
struct Failure {
    QString message;
    bool showUsage;
};

bool hasExtension(const QString &path, const char *ext)
{
    return path.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
}

// The loader is picked by extension in any letter case, so ".Fac" and ".FAC" both load as sheet
// files. Any other name is a usage error, while a loader's own failure passes on its message
// without the usage.
void loadSheet(Worksheet &sheet, const QString &path)
{
    QString error;
    bool ok = false;
    if (hasExtension(path, ".csv"))
        ok = sheetcsv::load(sheet, path, &error);
    else if (hasExtension(path, ".fac"))
        ok = sheetfile::load(sheet, path, &error);
    else
        throw Failure{QStringLiteral("不支持的文件格式: %1 (支持 .Fac 和 .csv)").arg(path), true};
    if (!ok)
        throw Failure{error, false};
}

// Each Table value has a case, so every table fills `out`; the three groupings share one builder
// and differ only in the Grouping passed.
void buildTable(Table table, const DataGrid &sheet, DataGrid &out)
{
    using classifiedsummary::Grouping;
    switch (table) {
    case Table::ByName:
        return classifiedsummary::build(sheet, Grouping::ByName, out);
    case Table::ByLocation:
        return classifiedsummary::build(sheet, Grouping::ByLocation, out);
    case Table::ByCode:
        return classifiedsummary::build(sheet, Grouping::ByCode, out);
    case Table::Cost:
        directcost::build(sheet, out);
        return;
    case Table::Variables:
        return variablelist::build(sheet, out);
    }
}

// The report as the window prints it after a preview: the title, the
// project and page numbers above, preparer and date below as the record asks.
bool writePdf(Table table, const DataGrid &result, const DocumentInfo &info, const QString &path,
              QString *error)
{
    using summaryreport::Kind;
    // Only the cost table prints as a direct-cost report; name, location and code all use the
    // classified layout, and Variables is refused before this.
    const Kind kind = table == Table::Cost ? Kind::DirectCost : Kind::Classified;
    GridReport report = summaryreport::makeReport(kind, result);
    summaryreport::setPreviewItems(report, kind, info, QStringLiteral("宋体"), 9);
    return reportprinter::writePdf(report, path, error);
}

int run(const QStringList &args, QIODevice &out)
{
    QString input;
    QString output;
    std::optional<Table> table;
    // Options and the input may come in any order; a repeated -o or --by keeps its last value.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("-o") || a == QLatin1String("--by")) {
            if (i + 1 >= args.size())
                throw Failure{QStringLiteral("%1 之后缺少内容").arg(a), true};
            // Taking the value here makes the loop skip it, so it is never read again as an
            // argument.
            const QString value = args.at(++i);
            // The -o value is kept as given; a --by value is parsed at once, and a word tableNamed
            // does not know stops the run with the usage.
            if (a == QLatin1String("-o")) {
                output = value;
            } else if (!(table = tableNamed(value))) {
                throw Failure{QStringLiteral("--by 应为 name、location、code、cost 或 variables: %1")
                                  .arg(value),
                              true};
            }
        } else if (a.startsWith(u'-') && a.size() > 1) {
            throw Failure{QStringLiteral("未知的选项: %1").arg(a), true};
        } else if (input.isEmpty()) {
            // A lone "-" is not treated as an option and lands here as the input name.
            input = a;
        } else {
            throw Failure{QStringLiteral("summary 只需要一个输入文件"), true};
        }
    }
    if (input.isEmpty() || !table)
        throw Failure{QStringLiteral("summary 需要一个输入文件和 --by"), true};
    // With no -o the output is empty, so all three extension tests are false and the CSV goes to
    // `out`.
    const bool workbook = hasExtension(output, ".xls") || hasExtension(output, ".xlsx");
    const bool pdf = hasExtension(output, ".pdf");
    if (!output.isEmpty() && !hasExtension(output, ".csv") && !workbook && !pdf)
        throw Failure{QStringLiteral("不支持的输出格式: %1 (支持 .csv、.xls、.xlsx 和 .pdf)").arg(output),
                      true};
    if (pdf && *table == Table::Variables)
        throw Failure{QStringLiteral("变量列表没有打印 (.pdf)"), true};
    // The cast fails when the process runs only a QCoreApplication, which cannot lay out text for
    // printing.
    if (pdf && !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw Failure{QStringLiteral("打印需要图形界面库 (QGuiApplication) 排版文字"), false};

    Settings settings;
    Worksheet sheet(settings);
    loadSheet(sheet, input);
    DataGrid result;
    buildTable(*table, sheet.grid(), result);
    // Without -o the table is written to `out` as CSV and no file is touched.
    if (output.isEmpty()) {
        put(out, sheetcsv::toCsvBytes(result));
        return 0;
    }
    QString error;
    bool ok = false;
    // A PDF also takes the worksheet's document information for its header and footer lines. A CSV
    // file goes through writeFileAtomically. A failing writer's message becomes a Failure without
    // usage.
    if (pdf)
        ok = writePdf(*table, result, sheet.documentInfo(), output, &error);
    else if (workbook)
        ok = summaryexport::writeWorkbook(result, output, &error);
    else
        ok = writeFileAtomically(output, sheetcsv::toCsvBytes(result), &error);
    if (!ok)
        throw Failure{error, false};
    return 0;
}

} // namespace

// Only Failure is caught here; the usage block follows the message only when showUsage is set.
int runSummary(const QStringList &args, QIODevice &out, QIODevice &err)
{
    try {
        return run(args, out);
    } catch (const Failure &f) {
        err.write((QStringLiteral("tarvo-cli: ") + f.message + u'\n').toUtf8());
        if (f.showUsage)
            err.write(QByteArray("用法:\n") + kSummaryUsage);
        return 2;
    }
}

} // namespace tarvo
