#pragma once

#include <QString>

namespace tarvo::excel {

// Numbers as text, both ways between workbooks and grid texts.

// The shortest text that reads back to the same double ("8.64", "1e+20").
// Not-a-number and infinities give "#NUM!", as a spreadsheet shows them.
QString shortestNumber(double value);

// A number in the General format: 15 significant digits, as spreadsheets
// show and keep them (10.516200000000001 shows as "10.5162").
QString generalNumber(double value);

// A number as a workbook with the format code shows it: General (empty
// code), fixed decimals, thousands separators, percent, scientific, literal
// text and the common date and time codes. Colour and locale brackets are
// ignored. `date1904` selects the workbook's other date system.
QString formatNumber(double value, const QString &format, bool date1904 = false);

// The format code of a built-in format index (0-49); empty for General and
// for indexes without a fixed code.
QString builtinNumberFormat(int index);

// Whether a grid text is a plain decimal number that a workbook can hold as
// a number and show as the same text: an optional "-", digits without
// leading zeros, an optional fraction, at most 15 significant digits. On
// true, *value is the number and *format the format code that shows it as
// `text` (empty: General).
bool numberFromText(const QString &text, double *value, QString *format);

} // namespace tarvo::excel
