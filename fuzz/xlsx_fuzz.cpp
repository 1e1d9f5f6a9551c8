// Feeds arbitrary bytes to the .xlsx reader (zip container and XML parts).
// Whatever is read must fit the limits and show in a grid; whatever is
// refused must come with a reason.
#include "excel/gridexchange.h"
#include "excel/xlsxreader.h"
#include "platform/datagrid.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvo;
using namespace tarvo::excel;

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
    for (int index = 0; index < 2; ++index) {
        LoadedSheet loaded;
        QString reason;
        const ReadStatus status = XlsxReader::read(bytes, index, &loaded, &reason);
        if (status == ReadStatus::Failed) {
            CHECK(!reason.isEmpty());
            return 0;
        }
        if (status == ReadStatus::NoSuchSheet)
            return 0;
        const ExcelSheet &sheet = loaded.sheet;
        CHECK(qint64(sheet.rowCount()) * sheet.colCount() <= ExcelSheet::kMaxCells);
        for (const QRect &m : sheet.merges)
            CHECK(QRect(0, 0, sheet.colCount(), sheet.rowCount()).contains(m));
        DataGrid grid;
        fillGridFromSheet(sheet, grid);
        CHECK(grid.rowCount() == sheet.rowCount() + 1 && grid.colCount() == sheet.colCount() + 1);
    }
    return 0;
}
