#pragma once

namespace tarvo {

// Kinds of tokens and of parse-tree nodes; both share one numbering. In a
// namespace of their own so the short names stay out of tarvo.
namespace calckind {
enum Kind : unsigned char {
    End = 0,
    LParen = 1,
    RParen = 2,
    Plus = 3,
    Minus = 4,
    Times = 5,
    Divide = 6,
    Number = 7,
    Variable = 8,
    Negate = 9,
    Cos = 10, Sin, Tan, Ctg, Abs, Sgn, Sqrt, Ln, Exp, ArcSin, ArcCos, ArcTg, ArcCtg,
    Sh, Ch, Th, Cth, Int, Sec, Cosec, Sech, // 23..30
    Power = 31,
    Sqr = 32,
    // Nodes that always fail when evaluated.
    Unresolved = 40, // a name that is not in the variable list
    HugeNumber = 41, // a number beyond the extended range
};
} // namespace calckind
using CalcKind = calckind::Kind;

// One node of a parsed formula. The nodes of a tree are stored in postfix
// order (operands before their operator), so evaluation needs no recursion
// and a whole tree is freed at once.
struct CalcNode {
    CalcKind op;
    int arg; // constant index (Number) or variable position (Variable)
};

} // namespace tarvo
