// One QApplication for the whole run of a widgets test program.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // A platform chosen by the caller is kept; otherwise offscreen lets the tests run without
        // a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Statics, because QApplication keeps using argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "print_windows_tests";
        static char *argv[] = {name, nullptr};
        mApp = new QApplication(argc, argv);
    }
    void TearDown() override { delete mApp; }

private:
    QApplication *mApp = nullptr;
};

[[maybe_unused]] const ::testing::Environment *const kQApp =
    ::testing::AddGlobalTestEnvironment(new QAppEnvironment);

} // namespace
