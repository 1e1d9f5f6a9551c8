#include "cli/summarycommand.h"
#include "cli/clioutput.h"

#include "platform/datagrid.h"
#include "platform/safefile.h"
#include "reports/classifiedsummary.h"
#include "reports/directcost.h"
#include "reports/summaryexport.h"
#include "reports/variablelist.h"
#include "settings/settings.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QIODevice>

#include <optional>

namespace tarvo {

const char kSummaryUsage[] =
    "  tarvo-cli summary IN --by name|location|code|cost|variables [-o OUT.csv|OUT.xls|OUT.xlsx]\n";

namespace {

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

struct Failure {
    QString message;
    bool showUsage;
};

bool hasExtension(const QString &path, const char *ext)
{
    return path.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
}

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

int run(const QStringList &args, QIODevice &out)
{
    QString input;
    QString output;
    std::optional<Table> table;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("-o") || a == QLatin1String("--by")) {
            if (i + 1 >= args.size())
                throw Failure{QStringLiteral("%1 之后缺少内容").arg(a), true};
            const QString value = args.at(++i);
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
            input = a;
        } else {
            throw Failure{QStringLiteral("summary 只需要一个输入文件"), true};
        }
    }
    if (input.isEmpty() || !table)
        throw Failure{QStringLiteral("summary 需要一个输入文件和 --by"), true};
    const bool workbook = hasExtension(output, ".xls") || hasExtension(output, ".xlsx");
    if (!output.isEmpty() && !hasExtension(output, ".csv") && !workbook)
        throw Failure{QStringLiteral("不支持的输出格式: %1 (支持 .csv、.xls 和 .xlsx)").arg(output), true};

    Settings settings;
    Worksheet sheet(settings);
    loadSheet(sheet, input);
    DataGrid result;
    buildTable(*table, sheet.grid(), result);
    if (output.isEmpty()) {
        put(out, sheetcsv::toCsvBytes(result));
        return 0;
    }
    QString error;
    const bool ok = workbook ? summaryexport::writeWorkbook(result, output, &error)
                        : writeFileAtomically(output, sheetcsv::toCsvBytes(result), &error);
    if (!ok)
        throw Failure{error, false};
    return 0;
}

} // namespace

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
