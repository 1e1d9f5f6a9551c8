/*
 * Maps each CalcFailure kind to the short text failureText() returns, giving an empty text for
 * None.
 */
#include "formula/calcresult.h"

namespace tarvo {

QString CalcResult::failureText() const
{
    switch (mFailure) {
    case CalcFailure::None:
        return {};
    case CalcFailure::NoFormula:
        return QStringLiteral("公式错误");
    case CalcFailure::UnknownName:
        return QStringLiteral("变量没有定义");
    case CalcFailure::DivisionByZero:
        return QStringLiteral("除数为零");
    case CalcFailure::InvalidOperation:
        return QStringLiteral("无效的运算");
    case CalcFailure::Overflow:
        return QStringLiteral("数值溢出");
    }
    // Reached only for a value outside the listed kinds, which gets the same text as NoFormula.
    return QStringLiteral("公式错误");
}

} // namespace tarvo
