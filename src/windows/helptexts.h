#pragma once

#include <QStringList>

namespace tarvo {

// The three fixed pages of the help window, built into the program.
enum class HelpPage { Help, Rules, Updates };

// The lines of a page. The calculation conventions page (Rules) writes its
// examples in two forms that the tests evaluate: a line indented by four
// blanks holding "formula  →  quantity", optionally followed by
// "（公式改写为 text）" for the text the formula cell is rewritten to; and a
// small sheet, four blanks in, whose header line starts with "行 |" and whose
// rows follow separated by "|", optionally followed by "第N行的计算公式随即变为："
// and the cell's lines, six blanks in.
QStringList helpPageLines(HelpPage page);

} // namespace tarvo
