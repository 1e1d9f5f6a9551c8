// Feeds arbitrary bytes to the grid file reader. Whatever it accepts must
// write back to bytes that read as the same grid and write identically again;
// whatever it refuses must come with a reason and leave the grid untouched.
#include "platform/datagrid.h"
#include "platform/gridfile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvo;

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

#define CHECK(condition) check(condition, #condition)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    DataGrid grid;
    grid.setColCount(2);
    grid.setRowCount(1);
    grid.setText(1, 0, QStringLiteral("before"));
    QString why;
    if (!gridfile::fromBytes(bytes, grid, &why)) {
        CHECK(!why.isEmpty());
        CHECK(grid.colCount() == 2 && grid.rowCount() == 1 && grid.text(1, 0) == QLatin1String("before"));
        return 0;
    }
    const QByteArray written = gridfile::toBytes(grid);
    DataGrid again;
    CHECK(gridfile::fromBytes(written, again, &why));
    CHECK(again.rowCount() == grid.rowCount() && again.colCount() == grid.colCount());
    CHECK(again.mergedAreas() == grid.mergedAreas());
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            CHECK(again.text(col, row) == grid.text(col, row));
            CHECK(again.cellStyle(col, row) == grid.cellStyle(col, row));
        }
    }
    CHECK(gridfile::toBytes(again) == written);
    return 0;
}
