#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tarvo {

// The help window "帮助": three read-only pages of fixed text (MemoHelp,
// MemoRule, MemoUpdate on the tabs of PageControl1) that follow the window's
// size, a hint on paging, and the buttons BtnPrint "打印(&P)" and BtnClose
// "关闭(&C)". 542 x 544, centred, resizable, kept above other windows. The
// main window keeps at most one and restores it when asked again.
class TFrmHelp : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 542;
    static constexpr int kHeight = 544;

    // Prints lines with font. The default sends them to the default printer,
    // or lets the user choose a printer or PDF file when there is none.
    using PrintJob = std::function<void(const QStringList &lines, const QFont &font)>;

    explicit TFrmHelp(QWidget *parent = nullptr);

    void setPrintJob(PrintJob job) { mPrintJob = std::move(job); }
    // The lines of the page that is shown.
    QStringList shownPageLines() const;

    // "打印(&P)": prints the page that is shown.
    void BtnPrintClick();

private:
    QPlainTextEdit *addPage(const char *name, const QString &caption, const QStringList &lines);
    QPlainTextEdit *shownMemo() const;
    void printOnPrinter(const QStringList &lines, const QFont &font);

    QTabWidget *mPageControl1;
    PrintJob mPrintJob;
};

} // namespace tarvo
