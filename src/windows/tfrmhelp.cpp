/*
 * Builds the help window: three read-only text pages filled from helpPageLines, a paging hint, and
 * print and close buttons, sized and centred on the primary screen. Printing goes through the
 * replaceable mPrintJob, which the constructor sets to printOnPrinter. BtnPrintClick hands it the
 * lines and font of whichever tab is current. printOnPrinter prints straight to the system default
 * printer, falls back to a print dialog when there is none, and reports a failed print through
 * Prompter.
 */
#include "windows/tfrmhelp.h"

#include "platform/lineprinter.h"
#include "platform/prompter.h"
#include "windows/helptexts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvo {

TFrmHelp::TFrmHelp(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , mPageControl1(new QTabWidget(this))
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("帮助"));
    mPageControl1->setObjectName(QStringLiteral("PageControl1"));
    addPage("MemoHelp", QStringLiteral("帮助(&H)"), helpPageLines(HelpPage::Help));
    addPage("MemoRule", QStringLiteral("约定计算规则(&S)"), helpPageLines(HelpPage::Rules));
    addPage("MemoUpdate", QStringLiteral("更新说明(&U)"), helpPageLines(HelpPage::Updates));

    auto *hint = new QLabel(QStringLiteral("可用PageUP和PageDowm、鼠标滚轮进行上下翻页。"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    auto *print = new QPushButton(QStringLiteral("打印(&P)"), this);
    print->setObjectName(QStringLiteral("BtnPrint"));
    auto *close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(print, &QPushButton::clicked, this, &TFrmHelp::BtnPrintClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(print);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mPageControl1, 1);
    layout->addLayout(bottom);

    resize(kWidth, kHeight);
    // primaryScreen() can be null, and then the window keeps its default position. For a 1920 x
    // 1040 available area at the origin the centre is (959, 519), the 542 x 544 frame's centre is
    // (270, 271), so the window moves to (689, 248).
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(0, 0, kWidth, kHeight);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The constructor sets this last, so a job passed to setPrintJob afterwards replaces it; the
    // lambda only calls back into this window.
    mPrintJob = [this](const QStringList &lines, const QFont &font) { printOnPrinter(lines, font); };
}

// The lines are joined with '\n' so that shownPageLines can split the text back into the same
// lines, as long as no line holds a newline itself.
QPlainTextEdit *TFrmHelp::addPage(const char *name, const QString &caption, const QStringList &lines)
{
    auto *memo = new QPlainTextEdit(mPageControl1);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    mPageControl1->addTab(memo, caption);
    return memo;
}

QPlainTextEdit *TFrmHelp::shownMemo() const
{
    // qobject_cast gives null when there is no tab or the current page is not a QPlainTextEdit;
    // callers must check.
    return qobject_cast<QPlainTextEdit *>(mPageControl1->currentWidget());
}

QStringList TFrmHelp::shownPageLines() const
{
    const QPlainTextEdit *memo = shownMemo();
    // Splitting an empty page yields one empty string, not an empty list.
    return memo ? memo->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

void TFrmHelp::BtnPrintClick()
{
    // Nothing is printed when no page is shown; the memo's own font is passed so print and screen
    // use the same face.
    if (const QPlainTextEdit *memo = shownMemo())
        mPrintJob(shownPageLines(), memo->font());
}

void TFrmHelp::printOnPrinter(const QStringList &lines, const QFont &font)
{
    QPrinter printer(QPrinter::HighResolution);
    // Straight to the default printer; without one the user picks a printer
    // or a PDF file rather than having the job vanish.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // The dialog also lets the user choose a PDF file; cancelling it drops the job with no
        // message.
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    printer.setDocName(QStringLiteral("帮助"));
    // When the output went to a file the printer name is empty, so the message names the output
    // file instead.
    if (!LinePrinter::print(printer, lines, font).ok)
        Prompter::instance().information(QStringLiteral("打印失败：无法在打印机\"%1\"上打印。")
                                             .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                                 : printer.printerName()));
}

} // namespace tarvo
