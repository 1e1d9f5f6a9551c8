/*
 * Builds the symbol palette once, on first use, from literal characters and runs of code page 936
 * user-defined codes, which gbkUserDefined converts to Private Use Area characters. It also holds
 * the fixed special-symbol list. buildPalette appends groups in a fixed order: circled numbers,
 * the user-defined runs in table order, the literal groups, then the closing run. That order is
 * the palette's reading order, so moving or resizing a group shifts every later cell.
 */
#include "tools/symboltable.h"

namespace tarvo::symboltable {

namespace {

// A run of consecutive user-defined codes.
struct CodeRun
{
    // Both ends are included; a run whose first equals last adds exactly one entry.
    unsigned first;
    unsigned last;
};

// Engineering symbols the code page only has as user-defined characters
// (fonts made for estimating define their glyphs), in palette order.
const CodeRun kUserDefinedRuns[] = {
    {0xABC1, 0xABDE}, {0xACC0, 0xACC9}, {0xACCB, 0xACDE}, {0xACE0, 0xACFC},
    {0xABE0, 0xABFE}, {0xACA1, 0xACB5}, {0xAAC0, 0xAAC9}, {0xAAD0, 0xAAD9},
    {0xAACA, 0xAACB}, {0xAAB4, 0xAAB5}, {0xA140, 0xA140},
};

const CodeRun kClosingRun = {0xAAA3, 0xAAA9};

void appendRun(QStringList &out, CodeRun run)
{
    // Each code adds one single-character entry; a code outside the mapped areas becomes U+0000,
    // because gbkUserDefined returns 0 for it.
    for (unsigned code = run.first; code <= run.last; ++code)
        out.append(QString(QChar(gbkUserDefined(code))));
}

void appendChars(QStringList &out, QStringView chars)
{
    // One entry per UTF-16 code unit, so only characters of the Basic Multilingual Plane fit here
    // as single entries.
    for (const QChar c : chars)
        out.append(QString(c));
}

QStringList buildPalette()
{
    QStringList out;
    appendChars(out, u"①②③④⑤⑥⑦⑧⑨⑩");
    for (const CodeRun &run : kUserDefinedRuns)
        appendRun(out, run);
    appendChars(out, u"δθΦΩ");
    appendChars(out, u"ㄈ￥℃‰πΣψ＆μφ×÷±≤≥");
    appendChars(out, u"≈≠∽≮≯№∠√《》〈〉ⅠⅡⅢ");
    appendChars(out, u"ⅣⅤⅥⅦⅧⅨⅩⅪⅫ㈠㈡㈢㈣㈤㈥");
    appendChars(out, u"㈦㈧㈨㈩零壹贰叁肆伍陆柒捌玖拾");
    appendChars(out, u"佰仟万亿分厘毫微☆★○●◎◇◆");
    appendChars(out, u"□■△▲※→←↑↓∪∩『』〖〗");
    appendChars(out, u"【】㏒㏑※§∑∏");
    appendRun(out, kClosingRun);
    return out;
}

} // namespace

char16_t gbkUserDefined(unsigned code)
{
    // Worked examples: 0xABA1 has lead 0xAB and trail 0xA1, so area 1 gives 0xE000 + 1 × 94 + 0 =
    // U+E05E. 0xA180 has trail 0x80, past the skipped 0x7F, so area 3 gives 0xE4C6 + 0x40 − 1 =
    // U+E505.
    const unsigned lead = code >> 8;
    const unsigned trail = code & 0xFF;
    // Areas 1 and 2: 94 codes per lead byte, trail A1–FE.
    if (trail >= 0xA1 && trail <= 0xFE) {
        if (lead >= 0xAA && lead <= 0xAF)
            return char16_t(0xE000 + (lead - 0xAA) * 94 + (trail - 0xA1));
        if (lead >= 0xF8 && lead <= 0xFE)
            return char16_t(0xE234 + (lead - 0xF8) * 94 + (trail - 0xA1));
    }
    // Area 3: 96 codes per lead byte, trail 40–A0 without 7F.
    if (lead >= 0xA1 && lead <= 0xA7 && trail >= 0x40 && trail <= 0xA0 && trail != 0x7F)
        return char16_t(0xE4C6 + (lead - 0xA1) * 96 + (trail - 0x40) - (trail > 0x7F ? 1 : 0));
    // Every other code maps to 0, including a lead byte of areas 1 and 2 paired with a trail
    // outside A1–FE.
    return 0;
}

const QStringList &palette()
{
    // Function-local static: built on the first call and shared by every later call; C++ makes its
    // initialisation thread-safe.
    static const QStringList symbols = buildPalette();
    return symbols;
}

const QVector<SpecialSymbol> &specialSymbols()
{
    // An index into this vector identifies a line of the list, so the order here is the order
    // shown.
    static const QVector<SpecialSymbol> symbols = {
        {QStringLiteral("长划线"), QStringLiteral("—")},
        {QStringLiteral("短划线"), QStringLiteral("–")},
        {QStringLiteral("全角空格"), QStringLiteral("\u3000")},
        {QStringLiteral("半角空格"), QStringLiteral(" ")},
        {QStringLiteral("不间断空格"), QStringLiteral("\u3000\u3000\u3000")},
        {QStringLiteral("小节"), QStringLiteral("§")},
        {QStringLiteral("省略号"), QStringLiteral("…")},
        {QStringLiteral("左单引号"), QStringLiteral("‘")},
        {QStringLiteral("右单引号"), QStringLiteral("’")},
        // Both double quotation marks insert the ASCII one.
        {QStringLiteral("左双引号"), QStringLiteral("\"")},
        {QStringLiteral("右双引号"), QStringLiteral("\"")},
        {QStringLiteral("加号"), QStringLiteral("+")},
        {QStringLiteral("减号"), QStringLiteral("-")},
        {QStringLiteral("乘号"), QStringLiteral("×")},
        {QStringLiteral("除号"), QStringLiteral("÷")},
    };
    return symbols;
}

} // namespace tarvo::symboltable
