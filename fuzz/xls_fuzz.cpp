// Feeds arbitrary bytes to the .xls reader: as a whole file when they start
// with the compound-file signature, else as a bare BIFF8 stream, so the
// record parsing is reached without libgsf. Whatever is read must show in a
// grid, write again and read back with the same texts; whatever is refused
// must come with a reason.
#include "excel/gridexchange.h"
#include "excel/olecontainer.h"
#include "excel/xlsreader.h"
#include "excel/xlswriter.h"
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
    const bool whole = ole::hasSignature(bytes);
    for (int index = 0; index < 2; ++index) {
        LoadedSheet loaded;
        QString reason;
        const ReadStatus status = whole ? XlsReader::read(bytes, index, &loaded, &reason)
                                        : XlsReader::readStream(bytes, index, &loaded, &reason);
        if (status == ReadStatus::Failed) {
            CHECK(!reason.isEmpty());
            return 0;
        }
        if (status == ReadStatus::NoSuchSheet)
            return 0;
        const ExcelSheet &sheet = loaded.sheet;
        CHECK(qint64(sheet.rowCount()) * sheet.colCount() <= ExcelSheet::kMaxCells);
        DataGrid grid;
        fillGridFromSheet(sheet, grid);
        CHECK(grid.rowCount() == sheet.rowCount() + 1 && grid.colCount() == sheet.colCount() + 1);

        QByteArray stream;
        if (!XlsWriter::workbookStream({&sheet}, &stream, &reason))
            continue; // e.g. a text longer than a cell may hold
        LoadedSheet again;
        CHECK(XlsReader::readStream(stream, 0, &again, &reason) == ReadStatus::Ok);
        CHECK(again.sheet.rowCount() <= sheet.rowCount() && again.sheet.colCount() <= sheet.colCount());
        for (int r = 0; r < again.sheet.rowCount(); ++r) {
            for (int c = 0; c < again.sheet.colCount(); ++c) {
                if (sheet.cell(r, c).kind == CellKind::Text)
                    CHECK(again.sheet.cell(r, c).text == sheet.cell(r, c).text);
            }
        }
    }
    return 0;
}
