// GUI tests need one QApplication for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The offscreen platform is only a fallback when none is set, so the tests run without a
        // display but a platform chosen by the caller is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // These are static because QApplication keeps using argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "widgets_view_tests";
        static char *argv[] = {name, nullptr};
        mApp = new QApplication(argc, argv);
    }
    void TearDown() override { delete mApp; }

private:
    QApplication *mApp = nullptr;
};

[[maybe_unused]] const ::testing::Environment *const kQtApp =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
