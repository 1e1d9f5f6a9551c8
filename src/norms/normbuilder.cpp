/*
 * Checks a CSV norm library and builds the grid that holds it only when every record passes; also
 * prints a library's outline as indented lines. buildFromCsv() decodes the bytes, reads the header
 * record, then checks each record for column count, backslashes, marker order (library, then
 * chapter, then section, then norms), numeric prices and unique codes, keeping the rows that pass.
 * Any problem leaves the target grid as it was and returns the list in errors. The built grid has
 * an extra column 0, so CSV field c lands in grid column c+1.
 */
#include "norms/normbuilder.h"

#include "formula/numberformat.h"
#include "norms/normlibrary.h"
#include "platform/csv.h"
#include "platform/datagrid.h"
#include "platform/gridfile.h"

#include <QHash>

#include <functional>

namespace tarvo::normbuilder {

namespace {

constexpr int kColumns = 4;

// Listing every bad row of a huge file would itself exhaust memory.
constexpr int kMaxProblems = 200;

} // namespace

bool buildFromCsv(const QByteArray &bytes, DataGrid &grid, QStringList *errors)
{
    QStringList problems;
    QString decodeError;
    const std::optional<QString> text = csv::decode(bytes, &decodeError);
    if (!text) {
        *errors = QStringList{decodeError};
        return false;
    }
    csv::Reader reader(*text);
    reader.setMaxFields(gridfile::kMaxColumns);
    QStringList header;
    // An empty input or a read failure ends here. The header itself is never checked, and only its
    // first four fields are used.
    if (!reader.next(header)) {
        *errors = QStringList{reader.failed() ? reader.error() : QStringLiteral("没有内容：第1行应为表头")};
        return false;
    }

    QVector<QStringList> rows;
    QHash<QString, int> codeLines;
    bool haveLibrary = false, haveChapter = false, haveSection = false;
    qint64 unlisted = 0;
    QStringList fields;
    while (reader.next(fields)) {
        // Once the problem limit is reached, the remaining records are only counted, not checked.
        if (problems.size() >= kMaxProblems) {
            ++unlisted;
            continue;
        }
        // The grid holds the header plus the stored rows, so a record is refused once rows.size()
        // + 1 reaches kMaxRows. The message gives kMaxRows - 1, the number of norm rows that fit.
        if (rows.size() + 2 > gridfile::kMaxRows) {
            problems << QStringLiteral("行数太多（最多 %1 行）").arg(gridfile::kMaxRows - 1);
            break;
        }
        // Blank fields after the fourth are dropped, so trailing separators do not count as extra
        // columns; blank fields among the first four stay.
        while (fields.size() > kColumns && fields.last().trimmed().isEmpty())
            fields.removeLast();
        // A record of only blank fields is skipped without raising a problem.
        if (std::all_of(fields.cbegin(), fields.cend(), [](const QString &f) { return f.trimmed().isEmpty(); }))
            continue;
        const int line = reader.recordLine();
        const QString where = QStringLiteral("第%1行：").arg(line);
        const int before = int(problems.size());
        if (fields.size() != kColumns) {
            problems << where + QStringLiteral("应有4列（编号或标记、名称、单位、基价），实有%1列").arg(fields.size());
            continue;
        }
        for (const QString &f : fields) {
            // Node texts are split at backslashes when a norm is applied, so a backslash in any
            // field would shift the parts. Only the first such field of a record is reported.
            if (f.contains(u'\\')) {
                problems << where + QStringLiteral("不能含有反斜杠“\\”：%1").arg(f);
                break;
            }
        }
        const QString &mark = fields.at(0);
        const QString &name = fields.at(1);
        // Markers are compared untrimmed. Each library row resets chapter and section, and each
        // chapter resets section, so a section right after a new library is reported as lying
        // outside a chapter.
        if (mark == kLibraryMarker || mark == kChapterMarker || mark == kSectionMarker) {
            if (name.isEmpty())
                problems << where + QStringLiteral("“%1”行缺少名称").arg(mark);
            if (mark == kLibraryMarker) {
                haveLibrary = true;
                haveChapter = haveSection = false;
            } else if (mark == kChapterMarker) {
                if (!haveLibrary)
                    problems << where + QStringLiteral("章（*）出现在任何定额库（#）之前");
                haveChapter = true;
                haveSection = false;
            } else {
                if (!haveChapter)
                    problems << where + QStringLiteral("节（**）出现在任何章（*）之前");
                haveSection = true;
            }
        } else {
            if (mark.trimmed().isEmpty())
                problems << where + QStringLiteral("定额缺少编号");
            if (name.trimmed().isEmpty())
                problems << where + QStringLiteral("定额缺少名称");
            if (!haveSection)
                problems << where + QStringLiteral("定额不在任何节（**）之内");
            // An empty price is allowed; a non-empty one must read as a number through
            // readNumber().
            if (!fields.at(3).isEmpty() && !readNumber(fields.at(3)))
                problems << where + QStringLiteral("基价不是数字：%1").arg(fields.at(3));
            // Duplicates are found on the untrimmed code. Only the first line of each code is
            // stored, so every later duplicate names that first line.
            if (!mark.isEmpty()) {
                const auto first = codeLines.constFind(mark);
                if (first != codeLines.constEnd())
                    problems << where + QStringLiteral("编号 %1 与第%2行重复").arg(mark).arg(*first);
                else
                    codeLines.insert(mark, line);
            }
        }
        // A record joins rows only when it raised no problem of its own.
        if (problems.size() == before) {
            // Moved, not copied: a failed allocation is reported by a list's
            // growth, not by its copy.
            rows.append(std::move(fields));
            fields = QStringList();
        }
    }
    if (reader.failed())
        problems << reader.error();
    if (unlisted > 0)
        problems << QStringLiteral("问题太多，其余 %1 行没有检查").arg(unlisted);
    // The missing-library message is added only when there are no other problems.
    if (!haveLibrary && problems.isEmpty())
        problems << QStringLiteral("没有定额库行：至少要有一行以“#”开头");
    if (problems.isEmpty()) {
        // Checks the size of the grid about to be built, header row and column 0 included, before
        // it is allocated.
        if (QString problem = gridfile::memoryProblem(rows.size() + 1, kColumns + 1); !problem.isEmpty())
            problems << problem;
    }
    if (!problems.isEmpty()) {
        *errors = problems;
        return false;
    }

    // The grid is built apart and moved in at the end, so the caller's grid changes only on
    // success.
    DataGrid built;
    built.setColCount(kColumns + 1);
    built.setRowCount(int(rows.size()) + 1);
    for (int c = 0; c < kColumns; ++c)
        built.setText(c + 1, 0, header.value(c));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < kColumns; ++c)
            built.setText(c + 1, r + 1, rows.at(r).at(c));
    }
    built.setColWidth(0, 30);
    built.setColWidth(1, 90);
    built.setColWidth(2, 260);
    built.setColWidth(3, 50);
    built.setColWidth(4, 70);
    grid.assignContents(std::move(built));
    errors->clear();
    return true;
}

QStringList outlineLines(const NormLibrary &library)
{
    QStringList lines;
    const NormOutline &outline = library.outline();
    // A std::function lets the lambda call itself, one level of recursion per outline level. A
    // placeholder node is skipped together with all its children.
    std::function<void(int, int)> print = [&](int index, int depth) {
        const OutlineNode &node = outline.nodes.at(index);
        if (node.placeholder)
            return;
        QString line = QString(depth * 2, u' ') + node.text;
        // A section line gets the count of rows that sectionRows() returns from the row after the
        // section's own row.
        if (library.code(node.row) == kSectionMarker)
            line += QStringLiteral("（%1条）").arg(library.sectionRows(node.row + 1).size());
        lines << line;
        for (int child : node.children)
            print(child, depth + 1);
    };
    for (int top : outline.topLevel)
        print(top, 0);
    return lines;
}

} // namespace tarvo::normbuilder
