#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvo {

// The symbol palette's contents: the 15 × 19 grid of single characters and
// the list of special symbols (dashes, spaces, quotation marks, signs).
namespace symboltable {

constexpr int kColumns = 15;
constexpr int kRows = 19;

// The kColumns × kRows palette entries in reading order (row 0 first, left
// to right), one character each. Entries given as user-defined characters of
// code page 936 are in their Private Use Area form (see gbkUserDefined).
const QStringList &palette();

// The Unicode character the code page 936 (GBK) mapping assigns to a
// user-defined two-byte code: AAA1–AFFE → U+E000…, F8A1–FEFE → U+E234…,
// A140–A7A0 → U+E4C6…. A code outside those areas gives 0.
char16_t gbkUserDefined(unsigned code);

struct SpecialSymbol
{
    QString name; // as the list shows it, e.g. "长划线"
    QString text; // what choosing the line makes the current symbol
};

// The 15 lines of the special-symbol list in order.
const QVector<SpecialSymbol> &specialSymbols();

} // namespace symboltable
} // namespace tarvo
