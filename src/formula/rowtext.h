#pragma once

#include <QString>
#include <QStringView>

namespace tarvo::rowtext {

// The result of normalising what the user typed into a formula cell.
struct Normalised {
    QString text;        // the text written back into the cell
    bool sujAlone = false; // the formula was "SUJ" alone: the row is marked "SUJ"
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

// Removes annotations: while a "[" has a "]" after it, the text from the
// first "[" through the first "]" after it goes.
QString removeAnnotations(QString text);

// True when the text's last character is a digit 0-9.
bool isDigitFinal(QStringView text);

} // namespace tarvo::rowtext
