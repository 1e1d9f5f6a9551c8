/*
 * Maps symbol command names to what they insert, and builds the resulting text either for an open
 * editor's selection or for a whole cell.
 */
#include "worksheet/symbolinsert.h"

namespace tarvo {

std::optional<SymbolInsert> SymbolInsert::forCommand(const QString &name)
{
    struct Entry {
        const char *name;
        Kind kind;
        const char *open;
        const char *close;
    };
    static const Entry entries[] = {
        {"MenXkhL", Kind::Text, "(", ""}, {"MenXkhR", Kind::Text, ")", ""},
        {"MenXkh", Kind::Pair, "(", ")"}, {"MenXkhS", Kind::Wrap, "(", ")"},
        {"MenZkh", Kind::Pair, "[", "]"}, {"MenZkhS", Kind::Wrap, "[", "]"},
        {"MenPlus", Kind::Text, "+", ""}, {"MenSubj", Kind::Text, "-", ""},
        {"MenMul", Kind::Text, "*", ""},  {"MenDiv", Kind::Text, "/", ""},
        {"MenM", Kind::Text, "m", ""},    {"MenM2", Kind::Text, "m2", ""},
        {"MenM3", Kind::Text, "m3", ""},  {"MenKg", Kind::Text, "Kg", ""},
        {"MenT", Kind::Text, "t", ""},
    };
    // Linear search by exact name over the fixed table; a name not in it yields nullopt.
    for (const Entry &e : entries) {
        if (name == QLatin1String(e.name))
            return SymbolInsert{e.kind, QString::fromLatin1(e.open), QString::fromLatin1(e.close)};
    }
    return std::nullopt;
}

QString SymbolInsert::editorInsertion(const QString &selectedText) const
{
    switch (kind) {
    case Kind::Text:
        return open;
    case Kind::Pair:
        return open + close;
    case Kind::Wrap:
        return open + selectedText + close;
    }
    // Reached only for a kind value outside the three enumerators.
    return open;
}

QString SymbolInsert::cellText(const QString &oldText) const
{
    // A plain text replaces the cell's old text, while pairs and wraps both place it between their
    // brackets.
    if (kind == Kind::Text)
        return open;
    return open + oldText + close;
}

} // namespace tarvo
