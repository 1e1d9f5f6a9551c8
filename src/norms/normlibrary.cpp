/*
 * Loads norm libraries from grid files, shares them through a process-wide cache, and answers
 * read-only queries on their rows. load() first looks for a live library with the same absolute
 * path, size and modification time under cacheMutex. Otherwise it reads the grid with
 * gridfile::load, refuses worksheets, and builds a NormLibrary. The constructor copies the rows,
 * builds the outline tree and indexes the codes once. After that every member is const, so several
 * windows can hold one shared_ptr to the same library.
 */
#include "norms/normlibrary.h"

#include "platform/gridfile.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace tarvo {

namespace {

const QString &emptyText()
{
    // A function-local static, so text() can hand out a reference for rows outside the grid that
    // stays valid for the whole run.
    static const QString empty;
    return empty;
}

// Libraries in memory by file; a window keeps its library alive, the cache
// only finds it again for the next window.
struct CacheEntry {
    // A weak pointer, so the cache never keeps a library alive. Once the last window drops it,
    // lock() fails and the next load() reads the file again.
    std::weak_ptr<const NormLibrary> library;
    qint64 size = -1;
    QDateTime modified;
};

QMutex cacheMutex;
QHash<QString, CacheEntry> &cache()
{
    static QHash<QString, CacheEntry> entries;
    return entries;
}

// Worksheets and libraries share the grid file format; a worksheet has the
// system columns and its document-info record in the title row.
bool isWorksheet(const DataGrid &grid)
{
    // Cheap test first: a library grid with fewer than kSystemCount columns is never a worksheet.
    // Otherwise the header cell of the system column must hold exactly kFieldCount - 1 '|'
    // separators.
    return grid.colCount() >= col::kSystemCount
        && grid.text(col::kSystem, 0).count(u'|') == DocumentInfo::kFieldCount - 1;
}

} // namespace

NormLibrary::NormLibrary(const DataGrid &grid) : mColCount(grid.colCount())
{
    mRows.reserve(grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r)
        mRows.append(grid.rowData(r));
    buildOutline();
    // Row 1 is never searched: a library's first row is its title.
    mCodeIndex.reserve(rowCount());
    // Marker and empty codes are indexed as well. If code "A1" sits in rows 5 and 9, row 9 is
    // inserted first and row 5 then overwrites it, so findCode gives 5.
    for (int r = rowCount() - 1; r >= 2; --r)
        mCodeIndex.insert(code(r), r); // read backwards: the first occurrence wins
}

std::shared_ptr<const NormLibrary> NormLibrary::load(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // The absolute path is the key, so a relative and an absolute spelling of one file share an
    // entry.
    const QString key = info.absoluteFilePath();
    {
        QMutexLocker lock(&cacheMutex);
        const auto it = cache().constFind(key);
        if (it != cache().constEnd() && it->size == info.size()
            && it->modified == info.lastModified()) {
            if (auto shared = it->library.lock())
                return shared;
        }
    }
    DataGrid grid;
    // On failure, gridfile::load fills the reason.
    if (!gridfile::load(grid, path, error))
        return nullptr;
    if (isWorksheet(grid)) {
        if (error)
            *error = QStringLiteral("无法读取文件“%1”：这是工程量计算表，不是定额库")
                         .arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    auto library = std::make_shared<const NormLibrary>(grid);
    QMutexLocker lock(&cacheMutex);
    // Replaces any stale entry for the key, such as one for an older version of the file or one
    // whose library has expired.
    cache().insert(key, CacheEntry{library, info.size(), info.lastModified()});
    return library;
}

const QString &NormLibrary::text(int col, int row) const
{
    if (row < 0 || row >= rowCount())
        return emptyText();
    return mRows.at(row).cells.text(col);
}

bool NormLibrary::isMarkerRow(int row) const
{
    const QString &c = code(row);
    return c == kChapterMarker || c == kSectionMarker || c == kLibraryMarker;
}

QString NormLibrary::itemText(int row) const
{
    const QChar sep = QLatin1Char('\\');
    // A row with code "A1", name "Dig", unit "m3" and price "12.5" gives "A1\Dig\m3\12.5".
    return code(row) + sep + name(row) + sep + unit(row) + sep + price(row);
}

void NormLibrary::buildOutline()
{
    QVector<OutlineNode> &nodes = mOutline.nodes;
    QVector<int> &top = mOutline.topLevel;
    // Appends a node, links its index under the parent or to the top level when the parent is -1,
    // and returns the index. Nodes are only appended, so indices stay valid.
    const auto add = [&](int parent, const QString &text, int row) {
        nodes.append(OutlineNode{text, row, false, {}});
        const int index = int(nodes.size()) - 1;
        if (parent >= 0)
            nodes[parent].children.append(index);
        else
            top.append(index);
        return index;
    };
    int library = -1;
    int chapter = -1;
    for (int r = 1; r < rowCount(); ++r) {
        const QString &marker = code(r);
        const QString &title = name(r);
        if (marker.isEmpty() || title.isEmpty())
            continue;
        if (marker == kLibraryMarker) {
            nodes.append(OutlineNode{title, r, false, {}});
            library = int(nodes.size()) - 1;
            // Prepending puts later libraries first: library rows 1 and 40 give topLevel = [node
            // of row 40, node of row 1].
            top.prepend(library);
        } else if (marker == kChapterMarker) {
            chapter = add(library, title, r);
        } else if (marker == kSectionMarker) {
            const int section = add(chapter, title, r);
            // The placeholder stands for the next row, where the section's norms start. A section
            // at row 10 gets a child with text "11" and row 11, which sectionRows(11) expands.
            const int holder = add(section, QString::number(r + 1), r + 1);
            nodes[holder].placeholder = true;
        }
    }
}

QVector<int> NormLibrary::sectionRows(int firstRow) const
{
    QVector<int> rows;
    // A negative start is taken as 0. The scan stops at the first marker row, so a start on a
    // marker row or past the end gives no rows.
    for (int r = std::max(firstRow, 0); r < rowCount() && !isMarkerRow(r); ++r)
        rows.append(r);
    return rows;
}

int NormLibrary::findCode(const QString &code) const
{
    return mCodeIndex.value(code, -1);
}

QVector<int> NormLibrary::findNames(const QString &text) const
{
    QVector<int> rows;
    if (text.isEmpty())
        return rows;
    // Marker rows are searched too, so library, chapter and section titles can match.
    for (int r = 1; r < rowCount(); ++r) {
        if (name(r).contains(text))
            rows.append(r);
    }
    return rows;
}

void NormLibrary::fillGrid(DataGrid &grid) const
{
    grid.beginUpdate();
    grid.clear();
    grid.setColCount(mColCount);
    // clear() left only the default style at index 0. insertRowData therefore turns every cell
    // style index of 1 or more into -1, so the cells fall back to their column's style.
    grid.insertRowData(0, mRows);
    grid.endUpdate();
}

} // namespace tarvo
