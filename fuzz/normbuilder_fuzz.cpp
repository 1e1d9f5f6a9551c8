// CSV input of the norm library builder (tarvo-cli dek build): the table is
// checked, and a library that passes is indexed and outlined like a loaded one.
#include "norms/normbuilder.h"
#include "norms/normlibrary.h"
#include "platform/datagrid.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    tarvo::DataGrid grid;
    QStringList errors;
    if (!tarvo::normbuilder::buildFromCsv(bytes, grid, &errors)) {
        if (errors.isEmpty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    const tarvo::NormLibrary library(grid);
    (void)tarvo::normbuilder::outlineLines(library);
    for (int r = 0; r < library.rowCount(); ++r) {
        if (library.findCode(library.code(r)) > r && r >= 2)
            __builtin_trap(); // the index must give the first occurrence
    }
    (void)library.findNames(library.name(library.rowCount() - 1));
    return 0;
}
