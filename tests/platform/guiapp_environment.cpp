// One QGuiApplication for the whole run: fonts, paint devices and the
// network need it.
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class GuiAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "platform_qt_tests";
        static char *argv[] = {name, nullptr};
        mApp = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete mApp; }

private:
    QGuiApplication *mApp = nullptr;
};

[[maybe_unused]] const ::testing::Environment *const kGuiApp =
    ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

} // namespace
