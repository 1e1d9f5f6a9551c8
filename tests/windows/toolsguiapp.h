#pragma once

#include <QApplication>

namespace tarvo::test {

// One QApplication for the whole test program (offscreen platform).
inline QApplication &toolsGuiApp()
{
    static int argc = 1;
    static char name[] = "tools_windows_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

} // namespace tarvo::test
