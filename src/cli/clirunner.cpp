/*
 * Parses tarvo-cli command lines and runs each command against the worksheet, Excel, norm library,
 * handbook and report code. runCli dispatches on the first argument. Handlers signal bad input by
 * throwing UsageError, whose showUsage decides whether the usage text follows the message. runCli
 * turns that, an OutputError from put or putLine, or std::bad_alloc into exit status 2. formatOf
 * ties .csv and .Fac names to their readers and writers, and is also called only for its throw, to
 * reject a name before any work. Most commands read through freshSheet, which keeps one static
 * worksheet between calls; edit and print send worksheet prompts to the error stream through
 * ErrorStreamPrompter.
 */
#include "cli/clirunner.h"
#include "cli/clioutput.h"

#include "cli/handbookcsv.h"
#include "cli/sheetcells.h"
#include "excel/excelfile.h"
#include "platform/safefile.h"
#include "reports/worksheetexcel.h"
#include "cli/summarycommand.h"
#include "cli/clicheck.h"

#include "settings/settings.h"
#include "formula/numberformat.h"
#include "worksheet/recalc.h"
#include "worksheet/rowengine.h"
#include "formula/tcalcclass.h"
#include "norms/normbuilder.h"
#include "norms/normlibrary.h"
#include "platform/datagrid.h"
#include "platform/gridfile.h"
#include "platform/inputfile.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/reportprinter.h"
#include "reports/reportsetup.h"
#include "reports/worksheetprint.h"
#include "worksheet/columns.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheetlayout.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>

#include <memory>
#include <new>

namespace tarvo {

namespace {

// Written to the error stream after any UsageError with showUsage set. This includes an empty
// command line, whose message is empty so only this text appears.
const char kUsage[] =
    "用法:\n"
    "  tarvo-cli eval FORMULA [NAME=VALUE ...]\n"
    "  tarvo-cli edit IN CELL=TEXT ... [-o OUT]\n"
    "  tarvo-cli recalc IN [--passes N] [--optimized] [-o OUT]\n"
    "  tarvo-cli convert IN OUT\n"
    "  tarvo-cli convert IN.Fac|IN.csv OUT.xls|OUT.xlsx\n"
    "  tarvo-cli convert IN.xls|IN.xlsx OUT.csv [--sheet N]\n"
    "  tarvo-cli dek build IN.csv OUT.DEK\n"
    "  tarvo-cli dek list LIB.DEK\n"
    "  tarvo-cli handbook [TOPIC]\n"
    "  tarvo-cli summary IN --by name|location|code|cost|variables [-o OUT.csv|.xls|.xlsx|.pdf]\n"
    "  tarvo-cli lint IN                 (公式检查: 每条一行; 0 无问题, 1 有问题)\n"
    "  tarvo-cli diff A B                (比较工程量: 每个改动一行; 0 相同, 1 不同)\n"
    "  tarvo-cli print IN OUT.pdf [--config FILE]\n"
    "CELL 为 \"列,行\"，如 5,3 为第 3 行的计算公式; 文件格式按扩展名: .Fac 或 .csv;\n"
    "没有 -o 时结果以 CSV 写到标准输出;\n"
    "--passes N: 重算 N 遍 (0 到 10000001), 多于 行数+1 的遍数不再改变结果, 不再执行;\n"
    "eval 的公式出错时输出 公式错误 并以 1 退出\n";

// More passes than rows + 1 cannot change anything, and no sheet has more
// rows than a grid file holds.
constexpr qint64 kMaxPasses = qint64(gridfile::kMaxRows) + 1;

// Messages on the error stream: there is nowhere left to report their failure.
void writeLine(QIODevice &device, const QString &text)
{
    device.write((text + u'\n').toUtf8());
}

// Messages that the program shows in a box are printed; questions are
// answered No, the answer that changes nothing.
class ErrorStreamPrompter : public Prompter
{
public:
    explicit ErrorStreamPrompter(QIODevice &err) : mErr(err) {}
    void information(const QString &text) override { show(text); }
    void plainMessage(const QString &text) override { show(text); }
    PromptAnswer askYesNo(const QString &text) override
    {
        show(text);
        return PromptAnswer::No;
    }
    PromptAnswer askYesNoCancel(const QString &text) override
    {
        show(text);
        return PromptAnswer::Cancel;
    }

private:
    void show(const QString &text) { writeLine(mErr, QStringLiteral("提示: ") + text); }
    QIODevice &mErr;
};

// Thrown for every failure a command reports. showUsage is false for failures of files, topics or
// the environment rather than of the command line's shape, so only the message is printed.
struct UsageError {
    QString message;
    bool showUsage = true;
};

enum class FileFormat { Csv, Fac };

// Letter case does not matter. Any other extension throws a UsageError that also shows the usage.
FileFormat formatOf(const QString &path)
{
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return FileFormat::Csv;
    if (path.endsWith(QLatin1String(".fac"), Qt::CaseInsensitive))
        return FileFormat::Fac;
    throw UsageError{QStringLiteral("不支持的文件格式: %1 (支持 .Fac 和 .csv)").arg(path)};
}

// Splits off "-o OUT" and the given flags; everything else stays positional.
struct Options {
    QStringList positional;
    QString output;
    bool optimized = false;
    // Unset means one pass; the check below keeps a given count between 0 and kMaxPasses.
    std::optional<int> passes;
};

// With allowRecalcOptions false, --optimized and --passes fall into the unknown-option branch, so
// edit rejects them. A lone "-" counts as positional, and a repeated -o keeps the last name.
Options parseOptions(const QStringList &args, bool allowRecalcOptions)
{
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("-o")) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("-o 之后缺少输出文件")};
            o.output = args.at(++i);
        } else if (allowRecalcOptions && a == QLatin1String("--optimized")) {
            o.optimized = true;
        } else if (allowRecalcOptions && a == QLatin1String("--passes")) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("--passes 之后缺少次数")};
            bool ok = false;
            const qint64 n = args.at(++i).toLongLong(&ok);
            // toLongLong fails on text such as "3x", so that is refused, as are negative counts
            // and anything above kMaxPasses; "--passes -1" is a usage error.
            if (!ok || n < 0 || n > kMaxPasses)
                throw UsageError{QStringLiteral("--passes 需要 0 到 %1 之间的整数: %2").arg(kMaxPasses).arg(args.at(i))};
            o.passes = int(n);
        } else if (a.startsWith(u'-') && a.size() > 1) {
            throw UsageError{QStringLiteral("未知的选项: %1").arg(a)};
        } else {
            o.positional.append(a);
        }
    }
    if (o.optimized && o.passes)
        throw UsageError{QStringLiteral("--passes 与 --optimized 不能同时使用")};
    // Checks the output extension now, so "-o out.txt" fails before the input is read.
    if (!o.output.isEmpty())
        formatOf(o.output);
    return o;
}

int runEval(const QStringList &args, QIODevice &out)
{
    if (args.isEmpty())
        throw UsageError{QStringLiteral("eval 需要一个公式")};
    // Slot 0 holds the name "0" with value 0, so the user's bindings start at index 1 in both
    // lists and stay aligned. For example, "a=2 b=3" gives names 0, a, b and values 0, 2, 3.
    QStringList names{QStringLiteral("0")};
    QVector<long double> values{0.0L};
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &binding = args.at(i);
        const qsizetype eq = binding.indexOf(u'=');
        // eq > 0 refuses a binding without '=' or with an empty name such as "=5". A value
        // readNumber cannot read also yields nullopt.
        const auto value = eq > 0 ? readNumber(QStringView(binding).mid(eq + 1)) : std::nullopt;
        if (!value)
            throw UsageError{QStringLiteral("变量应写作 NAME=VALUE: %1").arg(binding)};
        names.append(binding.left(eq));
        values.append(*value);
    }
    TCalcClass calc;
    calc.setFormula(args.first());
    calc.setVariables(names);
    const CalcResult result = calc.evaluate(values);
    // The formula error text is printed like a result; only the exit status, 1, tells it apart.
    putLine(out, result.ok() ? formatNumber(result.value(), u"0.######")
                             : QString::fromUtf16(kFormulaError));
    return result.ok() ? 0 : 1;
}

// A read failure comes from the file, not the command line, so no usage text follows the message.
void loadSheet(Worksheet &sheet, const QString &path)
{
    const FileFormat format = formatOf(path);
    QString error;
    const bool ok = format == FileFormat::Csv ? sheetcsv::load(sheet, path, &error)
                                              : sheetfile::load(sheet, path, &error);
    if (!ok)
        throw UsageError{error, false};
}

// The worksheet a command reads, kept after the command returns until the
// next one or the end of the process. tarvo-cli ends without freeing it
// (see main): the system takes a large sheet's memory back at once, where
// freeing its cells one by one would take a tenth of a run.
Worksheet &freshSheet()
{
    // settings is declared before sheet, so it is built first and outlives the worksheet
    // constructed from it.
    struct Held {
        Settings settings;
        Worksheet sheet{settings};
    };
    static std::unique_ptr<Held> held;
    held.reset(); // the previous sheet goes before the next one is read
    held = std::make_unique<Held>();
    return held->sheet;
}

void saveSheet(const Worksheet &sheet, const QString &path)
{
    const FileFormat format = formatOf(path);
    QString error;
    const bool ok = format == FileFormat::Csv ? sheetcsv::save(sheet.grid(), path, &error)
                                              : sheetfile::save(sheet, path, &error);
    if (!ok)
        throw UsageError{error, false};
}

// With no -o, the grid goes to out as CSV through put, which throws OutputError on a short write.
// Otherwise the output format follows the extension.
void writeSheet(const Worksheet &sheet, const QString &output, QIODevice &out)
{
    if (output.isEmpty())
        put(out, sheetcsv::toCsvBytes(sheet.grid()));
    else
        saveSheet(sheet, output);
}

// "column,row" in grid numbers; the cell must be one a user can type into.
QPoint parseCell(const QString &text, const DataGrid &grid)
{
    // Needs exactly two comma-separated integers, with spaces allowed around each ("5, 3"). Column
    // and row must lie from 1 to count minus 1: with 10 grid rows, rows 1 to 9 pass and row 0 is
    // refused.
    const QStringList parts = text.split(u',');
    bool okCol = false;
    bool okRow = false;
    const int col = parts.size() == 2 ? parts[0].trimmed().toInt(&okCol) : 0;
    const int row = parts.size() == 2 ? parts[1].trimmed().toInt(&okRow) : 0;
    if (!okCol || !okRow)
        throw UsageError{QStringLiteral("单元格应写作 \"列,行\": %1").arg(text)};
    if (col < 1 || col >= grid.colCount() || row < 1 || row >= grid.rowCount())
        throw UsageError{QStringLiteral("单元格 %1 不在表格中 (列 1-%2, 行 1-%3)")
                             .arg(text)
                             .arg(grid.colCount() - 1)
                             .arg(grid.rowCount() - 1)};
    // The kAmount column is refused even though it lies in range.
    if (col == col::kAmount)
        throw UsageError{QStringLiteral("数量列 (第 6 列) 不能编辑: %1").arg(text)};
    return {col, row};
}

int runEdit(const QStringList &args, QIODevice &out, QIODevice &err)
{
    const Options o = parseOptions(args, false);
    if (o.positional.isEmpty())
        throw UsageError{QStringLiteral("edit 需要一个输入文件")};
    // Edits are applied in argument order to one sheet, so each later edit sees what the earlier
    // ones left.
    Worksheet &sheet = freshSheet();
    loadSheet(sheet, o.positional.first());
    ErrorStreamPrompter prompter(err);
    PrompterScope scope(prompter);
    for (qsizetype i = 1; i < o.positional.size(); ++i) {
        const QString &edit = o.positional.at(i);
        const qsizetype eq = edit.indexOf(u'=');
        if (eq < 0)
            throw UsageError{QStringLiteral("编辑应写作 CELL=TEXT: %1").arg(edit)};
        const QPoint cell = parseCell(edit.left(eq), sheet.grid());
        // The cell becomes current even when it turns out to be locked and the edit is skipped.
        sheet.setCurrentCell(cell.x(), cell.y());
        // The grid never opens an editor on a locked cell: typing there
        // changes nothing.
        if (sheet.grid().cellStyle(cell.x(), cell.y()).locked)
            continue;
        // The text is everything after the first '=', so it may contain '=' itself: "5,3=a=b"
        // types "a=b".
        sheet.history().typeText(cell.x(), cell.y(), edit.mid(eq + 1));
    }
    writeSheet(sheet, o.output, out);
    return 0;
}

int runRecalc(const QStringList &args, QIODevice &out)
{
    const Options o = parseOptions(args, true);
    if (o.positional.size() != 1)
        throw UsageError{QStringLiteral("recalc 需要且只需要一个输入文件")};
    Worksheet &sheet = freshSheet();
    loadSheet(sheet, o.positional.first());
    if (o.optimized) {
        // One RecalcOptimized call replaces the pass loop; parseOptions already refused
        // --optimized together with --passes.
        RecalcOptimized(sheet);
    } else {
        // Passes default to one and are capped at rows + 1: a 100-row sheet asked for 500 passes
        // runs 101. With --passes 0 the sheet is written as loaded.
        const int passes = std::min(o.passes.value_or(1), sheet.grid().rowCount() + 1);
        for (int pass = 0; pass < passes; ++pass)
            RecalcAll(sheet);
    }
    writeSheet(sheet, o.output, out);
    return 0;
}

bool isWorkbookName(const QString &path)
{
    return path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

// One sheet of a workbook (counted from 1) as CSV, the cells as they stand.
void workbookToCsv(const QString &in, int sheetNumber, const QString &outPath)
{
    // A workbook converts only to CSV. The 1-based sheet number becomes the 0-based index that
    // load takes.
    if (!outPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        throw UsageError{QStringLiteral("Excel 工作簿只能转换为 .csv: %1").arg(outPath)};
    excel::LoadedSheet loaded;
    QString error;
    switch (excel::excelfile::load(in, sheetNumber - 1, &loaded, &error)) {
    case excel::ReadStatus::Failed:
        throw UsageError{error, false};
    case excel::ReadStatus::NoSuchSheet:
        // Reports the requested 1-based number and the count held in loaded.sheetNames.
        throw UsageError{QStringLiteral("工作簿 %1 没有第 %2 个工作表（共 %3 个）")
                             .arg(in)
                             .arg(sheetNumber)
                             .arg(loaded.sheetNames.size()),
                         false};
    case excel::ReadStatus::Ok:
        break;
    }
    // The CSV goes through writeFileAtomically; its failure message is printed without the usage
    // text.
    if (!writeFileAtomically(outPath, cli::sheetCellsCsv(loaded.sheet), &error))
        throw UsageError{error, false};
}

// Reads IN and writes OUT, each in the format its extension names; a .Fac
// output holds the whole grid. A workbook output is the worksheet export
// as the program makes it; a workbook input gives one sheet's cells.
int runConvert(const QStringList &args)
{
    QStringList positional;
    int sheetNumber = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sheet")) {
            bool ok = false;
            // --sheet with no value leaves ok false and is reported like a bad number. A
            // sheetNumber of 0 means the option was not given.
            sheetNumber = i + 1 < args.size() ? args.at(++i).toInt(&ok) : 0;
            if (!ok || sheetNumber < 1)
                throw UsageError{QStringLiteral("--sheet 需要一个从 1 起的工作表序号")};
        } else if (args.at(i).startsWith(u'-') && args.at(i).size() > 1) {
            throw UsageError{QStringLiteral("未知的选项: %1").arg(args.at(i))};
        } else {
            positional.append(args.at(i));
        }
    }
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("convert 需要一个输入文件和一个输出文件")};
    const QString in = positional.at(0);
    const QString outPath = positional.at(1);
    if (isWorkbookName(in)) {
        workbookToCsv(in, sheetNumber > 0 ? sheetNumber : 1, outPath);
        return 0;
    }
    // --sheet is refused for worksheet inputs, even when the output is a workbook.
    if (sheetNumber > 0)
        throw UsageError{QStringLiteral("--sheet 只用于 Excel 工作簿输入")};
    // Rejects an unsupported input name before freshSheet builds a new sheet.
    formatOf(in);
    Worksheet &sheet = freshSheet();
    if (isWorkbookName(outPath)) {
        loadSheet(sheet, in);
        // pgrid is a scratch grid handed to the export. The input must still be .Fac or .csv,
        // which loadSheet checks.
        DataGrid pgrid;
        QString error;
        if (!ExportWorksheetToExcel(sheet, pgrid, outPath, &error))
            throw UsageError{error, false};
        return 0;
    }
    // Checks the output extension before loading, so a bad OUT fails without reading IN.
    formatOf(outPath);
    loadSheet(sheet, in);
    saveSheet(sheet, outPath);
    return 0;
}

// Builds a norm library from a CSV table (marker-or-code, name, unit, base
// price; row 1 a header) or prints a library's outline.
int runDek(const QStringList &args, QIODevice &out, QIODevice &err)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("build")) {
        if (args.size() != 3)
            throw UsageError{QStringLiteral("dek build 需要一个 CSV 输入文件和一个 .DEK 输出文件")};
        const QString in = args.at(1);
        if (!in.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            throw UsageError{QStringLiteral("dek build 只读 .csv 文件: %1").arg(in)};
        // 256 << 20 bytes is 256 MiB, the most inputfile::read takes here.
        constexpr qint64 kMaxCsvBytes = qint64(256) << 20;
        QByteArray bytes;
        QString why;
        if (!inputfile::read(in, kMaxCsvBytes, &bytes, &why))
            throw UsageError{QStringLiteral("无法打开文件 %1: %2").arg(in, why), false};
        DataGrid grid;
        QStringList problems;
        // Each problem goes to the error stream tagged with the input name, and the command then
        // fails without writing the .DEK file.
        if (!normbuilder::buildFromCsv(bytes, grid, &problems)) {
            for (const QString &p : problems)
                writeLine(err, QStringLiteral("tarvo-cli: %1: %2").arg(in, p));
            throw UsageError{QStringLiteral("没有写出 %1").arg(args.at(2)), false};
        }
        QString error;
        if (!gridfile::save(grid, args.at(2), &error))
            throw UsageError{error, false};
        return 0;
    }
    if (sub == QLatin1String("list")) {
        if (args.size() != 2)
            throw UsageError{QStringLiteral("dek list 需要一个 .DEK 文件")};
        QString error;
        const auto library = NormLibrary::load(args.at(1), &error);
        // An empty result means the load failed, with error holding why.
        if (!library)
            throw UsageError{error, false};
        for (const QString &line : normbuilder::outlineLines(*library))
            putLine(out, line);
        return 0;
    }
    throw UsageError{QStringLiteral("dek 需要 build 或 list")};
}

// Without a topic the topic names, otherwise that topic's table as CSV.
int runHandbook(const QStringList &args, QIODevice &out)
{
    // More than one topic is a usage error. No argument lists the topics; one argument prints that
    // topic's table.
    if (args.size() > 1)
        throw UsageError{QStringLiteral("handbook 最多需要一个主题")};
    if (args.isEmpty()) {
        put(out, handbookcsv::topicList());
        return 0;
    }
    const auto table = handbookcsv::topicTable(args.first());
    if (!table)
        throw UsageError{QStringLiteral("手册中没有主题: %1 (不带主题运行 handbook 可列出全部主题)")
                             .arg(args.first()),
                         false};
    put(out, *table);
    return 0;
}

// The worksheet's report as the window prints it, into a PDF file. The
// settings come from the configuration file beside the program or from
// --config FILE. Nothing printable is exit status 1.
int runPrint(const QStringList &args, QIODevice &err)
{
    QStringList positional;
    QString config;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--config")) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("--config 之后缺少配置文件")};
            config = args.at(++i);
        } else if (args.at(i).startsWith(u'-') && args.at(i).size() > 1) {
            throw UsageError{QStringLiteral("未知的选项: %1").arg(args.at(i))};
        } else {
            positional.append(args.at(i));
        }
    }
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("print 需要一个输入文件和一个 .pdf 输出文件")};
    const QString output = positional.at(1);
    if (!output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        throw UsageError{QStringLiteral("print 只写 .pdf 文件: %1").arg(output)};
    // Fails when the running application is only a QCoreApplication. main builds a QGuiApplication
    // only for the print command or a summary argument ending in .pdf.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw UsageError{QStringLiteral("print 需要图形界面库 (QGuiApplication) 排版文字"), false};
    // An explicit --config must name an existing file; without it, the program folder's
    // configuration file is used.
    if (!config.isEmpty() && !QFileInfo(config).isFile())
        throw UsageError{QStringLiteral("找不到配置文件 %1").arg(config), false};

    const ProgramFolder folder = ProgramFolder::fromApplication();
    const QString iniPath = config.isEmpty() ? folder.configFile() : config;
    Settings settings;
    // A settings problem is reported, but printing goes on with whatever loadSettings left in
    // settings.
    const QString problem = loadSettings(iniPath, folder, &settings);
    if (!problem.isEmpty())
        writeLine(err, QStringLiteral("tarvo-cli: ") + problem);
    // A local sheet built from the loaded settings, rather than freshSheet, whose worksheet holds
    // default Settings.
    Worksheet sheet(settings);
    loadSheet(sheet, positional.at(0));
    ErrorStreamPrompter prompter(err);
    PrompterScope scope(prompter);
    DataGrid pgrid;
    worksheetlayout::configurePrintGrid(pgrid, settings.rowHigh);
    GridReport report = worksheetReportDefaults(pgrid, settings);
    // Exit status 1, with no PDF written, when prepareWorksheetPrint finds nothing to print.
    if (!prepareWorksheetPrint(sheet, pgrid, report, iniPath))
        return 1;
    QString error;
    if (!reportprinter::writePdf(report, output, &error))
        throw UsageError{error, false};
    return 0;
}

} // namespace

int runCli(const QStringList &args, QIODevice &out, QIODevice &err)
{
    try {
        // An empty argument list throws a UsageError with an empty message, so only the usage is
        // written. Command names are matched exactly, letter case included.
        if (args.isEmpty())
            throw UsageError{QString()};
        const QString command = args.first();
        const QStringList rest = args.mid(1);
        if (command == QLatin1String("eval"))
            return runEval(rest, out);
        if (command == QLatin1String("edit"))
            return runEdit(rest, out, err);
        if (command == QLatin1String("recalc"))
            return runRecalc(rest, out);
        if (command == QLatin1String("convert"))
            return runConvert(rest);
        if (command == QLatin1String("dek"))
            return runDek(rest, out, err);
        if (command == QLatin1String("handbook"))
            return runHandbook(rest, out);
        if (command == QLatin1String("summary"))
            return runSummary(rest, out, err);
        if (command == QLatin1String("lint"))
            return runLint(rest, out, err);
        if (command == QLatin1String("diff"))
            return runDiff(rest, out, err);
        if (command == QLatin1String("print"))
            return runPrint(rest, err);
        throw UsageError{QStringLiteral("未知的命令: %1").arg(command)};
    } catch (const UsageError &e) {
        if (!e.message.isEmpty())
            writeLine(err, QStringLiteral("tarvo-cli: ") + e.message);
        if (e.showUsage)
            err.write(kUsage);
        return 2;
    } catch (const OutputError &e) {
        writeLine(err, QStringLiteral("tarvo-cli: 无法写入标准输出: ") + e.reason);
        return 2;
    } catch (const std::bad_alloc &) {
        writeLine(err, QStringLiteral("tarvo-cli: 内存不足"));
        return 2;
    }
}

} // namespace tarvo
