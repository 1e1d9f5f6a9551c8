#pragma once

#include "app/tfrmmain.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {

// One QApplication for the whole test program (offscreen platform).
inline QApplication &guiApp()
{
    static int argc = 1;
    static char name[] = "app_gui_tests";
    static char *argv[] = {name, nullptr};
    // Never destroyed: tear-down order against other statics does not matter.
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// A main window over a program folder of its own, with scripted answers to
// every question.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiApp();
        ASSERT_TRUE(mDir.isValid());
    }
    void TearDown() override
    {
        mWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Creates the window; `ini` becomes BrindoConfig.ini when given.
    TFrmMain &makeWindow(const QByteArray &ini = QByteArray())
    {
        if (!ini.isEmpty()) {
            QFile file(mDir.filePath(ProgramFolder::kConfigFileName));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        mWindow = std::make_unique<TFrmMain>(ProgramFolder(mDir.path()));
        mWindow->resize(1000, 700);
        return *mWindow;
    }

    // Lets closed windows be deleted and queued refreshes run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    QTemporaryDir mDir;
    ScriptedPrompter mPrompter{PromptAnswer::No};
    PrompterScope mPrompterScope{mPrompter};
    std::unique_ptr<TFrmMain> mWindow;
};

// Types Latin text into whatever has the focus, as the keyboard would.
inline void typeIntoFocus(const QString &text)
{
    for (QChar ch : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, ch.toLatin1());
    }
}

} // namespace tarvo::test
