// Feeds arbitrary bytes as the content of a formula template file.
#include "formula/formulatemplates.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    // A refusal, with no value returned, must carry a reason in why; an empty reason aborts, so
    // the fuzzer reports it.
    const std::optional<QStringList> entries = parseFormulaTemplateFile(content, &why);
    if (!entries) {
        if (why.isEmpty())
            std::abort();
        return 0;
    }
    // Each accepted entry must be one non-blank line. Any template that can be inserted must be a
    // non-header with a formula.
    for (const QString &line : *entries) {
        if (line.trimmed().isEmpty() || line.contains(u'\n'))
            std::abort();
        const FormulaTemplate t = FormulaTemplate::fromLine(line);
        if (t.canInsert() && (t.isHeader || !t.hasFormula))
            std::abort();
    }
    return 0;
}
