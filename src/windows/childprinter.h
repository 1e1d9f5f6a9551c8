#pragma once

#include "platform/gridreport.h"

#include <QObject>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace tarvo {

class DataGrid;
class ReportLayout;
class Worksheet;

// The printing component of a worksheet window (EjunGridPrinter1): keeps the
// report settings for the window's life and runs the preview and print
// sequences on the window's print grid PGrid. The settings are read from
// the configuration file before every print; page setup edits that file.
//
// Whatever happens, PGrid is empty again once a preview or print ends; when
// nothing is printable the user is told and PGrid keeps the copy until the
// next print.
class ChildPrinter : public QObject
{
    Q_OBJECT
public:
    ChildPrinter(Worksheet &sheet, DataGrid &pgrid, QWidget *window);
    ~ChildPrinter() override;

    // The configuration file (BrindoConfig.ini) the settings come from.
    void setConfigFile(const QString &path) { mConfigFile = path; }
    QString configFile() const { return mConfigFile; }

    GridReport &report() { return mReport; }
    // The printer the print dialog starts from; printer setup changes it.
    QPrinter &printer();

    // 打印预览: the modal preview window.
    void preview();
    // 打印 (Ctrl+P): the print dialog, then printing.
    void print();
    // 页面设置: the page setup dialog; takes effect at the next print.
    void pageSetup();
    // 打印设置 in the preview: the print dialog as a printer chooser.
    void printerSetup();

private:
    bool prepare();
    // The print dialog over the layout's pages, then the pages chosen.
    void printLayout(const ReportLayout &layout, QWidget *parent);

    Worksheet &mSheet;
    DataGrid &mPGrid;
    QWidget *mWindow;
    GridReport mReport;
    QString mConfigFile;
    std::unique_ptr<QPrinter> mPrinter;
};

} // namespace tarvo
