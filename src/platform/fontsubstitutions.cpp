/*
 * Registers installed Simplified Chinese font families as Qt substitutes for the two Windows face
 * names, a serif choice for 宋体/SimSun and a sans choice for 黑体/SimHei. chooseFamily matches
 * preferred names in order against the installed list. installFontSubstitutions filters that list,
 * then calls chooseFamily once per face.
 */
#include "platform/fontsubstitutions.h"

#include <QFont>
#include <QFontDatabase>

namespace tarvo {

QString chooseFamily(const QStringList &installed, const QStringList &preferred)
{
    // Preference order wins over installation order: with preferred {A, B} and installed {b, a},
    // the result is "a", spelled as installed.
    for (const QString &want : preferred) {
        for (const QString &have : installed) {
            if (have.compare(want, Qt::CaseInsensitive) == 0)
                return have;
        }
    }
    // When nothing preferred is installed, the first installed family is used.
    return installed.isEmpty() ? QString() : installed.first();
}

QString installFontSubstitutions()
{
    QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    // A monospaced face would make the grid's proportional text look odd.
    chinese.removeIf([](const QString &family) { return family.contains(u"Mono", Qt::CaseInsensitive); });

    const QStringList sans{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                           QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Zen Hei"),
                           QStringLiteral("Droid Sans Fallback")};
    // Song is a serif face; take a serif Chinese face when one is installed.
    const QStringList serif = QStringList{QStringLiteral("Noto Serif CJK SC"),
                                          QStringLiteral("Source Han Serif SC"),
                                          QStringLiteral("AR PL UMing CN")} + sans;

    const QString song = chooseFamily(chinese, serif);
    // Both calls search the same list and fall back to its first entry, so hei is empty only when
    // song is too; checking song alone is enough.
    const QString hei = chooseFamily(chinese, sans);
    if (song.isEmpty())
        return QString();
    for (const QString &name : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitution(name, song);
    for (const QString &name : {QStringLiteral("黑体"), QStringLiteral("SimHei")})
        QFont::insertSubstitution(name, hei);
    return song;
}

} // namespace tarvo
