#pragma once

#include <QObject>
#include <QString>

namespace tarvo {

class TFrmMain;

// The Excel exchange commands: 文件 → 导出Excel asks for a file name
// ("导出到EXCEL", .xls or .xlsx, starting in the program folder, replacing
// an existing file without asking) and exports the worksheet in front; each
// worksheet window's 导入Excel opens the import dialog TFrmDExcel, which
// imports into the worksheet in front when "导入" is pressed. Failures are
// shown through the Prompter. Created once by the main window, as its child.
class ExcelCommandWiring : public QObject
{
    Q_OBJECT
public:
    ExcelCommandWiring(TFrmMain *main, const QString &programFolder);

    static QString exportFilter();

private:
    void exportActive();
    void followActiveWindow();
    void openImportDialog();

    TFrmMain *mMain;
    QString mFolder;
};

} // namespace tarvo
