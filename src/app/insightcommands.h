#pragma once

#include <QObject>

namespace tarvo {

class TFrmMain;

// The worksheet insight commands of the 工具 menu: 公式检查 lists the findings
// of the formula checks in the active worksheet's panel, and 比较工程量
// compares the active worksheet with another version of it (its backup in
// 备份 first, else a file the user picks) and shows what changed. Created once
// by the main window, as its child.
class InsightCommands : public QObject
{
    Q_OBJECT
public:
    explicit InsightCommands(TFrmMain *main);

    void checkFormulas();
    void compareWorksheet();

private:
    // The file to compare with, or empty when the user cancelled.
    QString comparisonFile();

    TFrmMain *mMain;
};

} // namespace tarvo
