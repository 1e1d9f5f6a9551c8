// Start-up pieces: the splash window and the font substitutes.

#include "guitestenv.h"

#include "platform/fontsubstitutions.h"
#include "windows/tfrmsplash.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>

namespace tarvo::test {
namespace {

// Tests two start-up pieces: the splash window and the font substitution that maps Windows Chinese
// font names to installed families. The splash test checks its size, frameless flag, centring on
// the primary screen, that something is drawn, and that its timer runs for at least kTimerMs.
// chooseFamily() is tested with fixed lists; installFontSubstitutions() is tested against the
// fonts actually installed and is skipped when there is no Simplified Chinese family. guiApp()
// must run before any widget or font query.
TEST(Splash, BorderlessCentredPictureThatStaysForItsInterval)
{
    guiApp();
    QElapsedTimer clock;
    // The clock starts before the splash is built, so the elapsed time covers the whole timer
    // interval.
    clock.start();
    TFrmSplash splash;
    splash.show();
    EXPECT_EQ(splash.size(), QSize(480, 260));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    // The window is centred on the primary screen's available geometry, which excludes panels,
    // rather than on the full screen.
    EXPECT_EQ(splash.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());

    // Drawn, not left blank: the corners and the middle differ.
    const QImage picture = splash.grab().toImage();
    // The two points are compared so that a blank, single-colour window fails; the test does not
    // assert what colour either point has.
    EXPECT_NE(picture.pixel(5, 5), picture.pixel(60, 95));

    EXPECT_TRUE(splash.timerEnabled());
    // waitForTimer() returns once the timer has fired, which the next line confirms.
    splash.waitForTimer();
    EXPECT_FALSE(splash.timerEnabled());
    EXPECT_GE(clock.elapsed(), TFrmSplash::kTimerMs);
}

TEST(Fonts, ChooseFamilyPrefersInOrderThenFallsBack)
{
    const QStringList installed{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("wenquanyi micro hei")};
    // Matching ignores letter case, and the installed spelling is returned. The first preference
    // wins even though the second is installed too.
    EXPECT_EQ(chooseFamily(installed, {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")}),
              QStringLiteral("wenquanyi micro hei"));
    // A preference that is not installed is passed over in favour of the next one in the list.
    EXPECT_EQ(chooseFamily(installed, {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")}),
              QStringLiteral("Noto Sans CJK SC"));
    // When no preference is installed, the first installed family is the fallback.
    EXPECT_EQ(chooseFamily(installed, {QStringLiteral("Nothing")}), QStringLiteral("DejaVu Sans"));
    // With nothing installed, there is no fallback and the result is empty.
    EXPECT_EQ(chooseFamily({}, {QStringLiteral("Nothing")}), QString());
}

TEST(Fonts, WindowsChineseFacesResolveToAnInstalledChineseFace)
{
    guiApp();
    // Called before the skip check so substitution runs on every machine; its return value is the
    // family that 宋体 maps to.
    const QString song = installFontSubstitutions();
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        GTEST_SKIP() << "no Chinese font installed";
    ASSERT_FALSE(song.isEmpty());
    // Both the Chinese and the Latin name of the Song face resolve to the same returned family.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("宋体"), 9)).family(), song);
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("SimSun"), 9)).family(), song);
    const QString hei = QFontInfo(QFont(QStringLiteral("黑体"), 9)).family();
    // For 黑体 the test only requires some Simplified Chinese family, not a specific one.
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(hei)) << hei.toStdString();
}

} // namespace
} // namespace tarvo::test
