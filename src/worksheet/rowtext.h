#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

namespace tarvo::rowtext {

// The result of normalising what the user typed into a formula cell.
struct Normalised {
    QString text;        // the text written back into the cell
    bool sujAlone = false; // the formula was "SUJ" alone: the row is marked "SUJ"
    bool unchanged = false; // text is the typed text itself
    // Found on the way, about the text written back: prepare() would return
    // it as it is; it holds no upper-case "S" and no brace, so neither does
    // the prepared text (which only loses characters or gains digits and
    // signs), and expanding leaves it as it is.
    bool nothingToPrepare = false;
    bool noRowFunction = false;
};

// Normalises a formula as the user will see it: full-width brackets and
// point to ASCII, parentheses and braces balanced, the row-function names
// upper-cased wherever they occur, "SUJ" alone annotated, "0" before a bare
// decimal point.
Normalised normalise(const QString &typed);

// Turns a normalised formula into the text to expand and evaluate: "pi"
// replaced by its value, blanks and line breaks removed, "%" as "*0.01",
// annotations ("[...]") removed.
QString prepare(const QString &normalised);
// The same for a normalised text, without a second look at a text that
// normalising found holds nothing to prepare.
QString prepare(const Normalised &normalised);

// Removes annotations: while a "[" has a "]" after it, the text from the
// first "[" through the first "]" after it goes.
QString removeAnnotations(QString text);

// Where an upper-case row-function name first occurs in a text (case
// sensitive), or -1. These run for every row of a pass, so they avoid the
// conversions of the general string search.
inline qsizetype findName(QStringView text, std::u16string_view name)
{
    const std::u16string_view hay(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    const size_t at = hay.find(name);
    return at == std::u16string_view::npos ? -1 : qsizetype(at);
}
inline bool hasName(QStringView text, std::u16string_view name)
{
    return findName(text, name) >= 0;
}

// True when the text's last character is a digit 0-9.
bool isDigitFinal(QStringView text);

} // namespace tarvo::rowtext
