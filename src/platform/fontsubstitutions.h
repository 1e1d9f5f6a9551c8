#pragma once

#include <QString>
#include <QStringList>

namespace tarvo {

// Worksheets name the Windows faces 宋体/SimSun and 黑体/SimHei, which Linux
// lacks. Registers an installed Chinese face as the substitute of each, so
// text is measured and printed with one predictable font instead of
// whatever per-character fallback fontconfig picks.
// Returns the substitute chosen for 宋体 (empty when no Chinese face is
// installed; nothing is registered then).
QString installFontSubstitutions();

// The first of `preferred` that is in `installed` (compared without regard to
// case), else the first installed face, else an empty text.
QString chooseFamily(const QStringList &installed, const QStringList &preferred);

} // namespace tarvo
