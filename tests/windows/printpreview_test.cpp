// The worksheet window's printing: the nothing-to-print message, the preview
// window (pages, buttons, page setup, Esc) and printing through the print
// dialog into a PDF file. Modal windows are driven from timers, as a user
// would answer them.

#include "platform/datagrid.h"
#include "platform/prompter.h"
#include "reports/worksheetprint.h"
#include "windows/childeditor.h"
#include "windows/childprinter.h"
#include "windows/reportpreview.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmpageset.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace tarvo;

namespace {

// Runs `answer` on the modal window once it is up; closes whatever is still
// modal after a while, so a failing check never hangs the run.
void whenModal(std::function<void(QWidget *)> answer)
{
    // A zero-delay timer fires only once an event loop runs again. While a modal window is up,
    // that loop is the window's own, so activeModalWidget returns it. If nothing modal opened,
    // answer gets nullptr.
    QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
    // Closing the active modal widget lets the next one, if any, become active, so the loop closes
    // them innermost first. Without this fallback, a missed answer would leave the modal loop, and
    // the test, blocked forever.
    QTimer::singleShot(10000, [] {
        while (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
}

// Each test gets a new worksheet child window with a project name and a printer config file inside
// the temporary directory, so page setup never writes outside it.
class Printing : public ::testing::Test
{
protected:
    Printing()
    {
        child.newWorksheet();
        DocumentInfo info = child.sheet().documentInfo();
        info.projectName = QStringLiteral("实验楼");
        child.sheet().setDocumentInfo(info);
        // The body runs after every member is built, so dir already exists here; members are
        // destroyed in reverse, child first and dir last.
        child.printer()->setConfigFile(dir.filePath("BrindoConfig.ini"));
        child.show();
    }
    void fillRows(int rows)
    {
        DataGrid &grid = child.sheet().grid();
        // Rows are filled from 1, so fillRows(120) needs 121 rows; a grid that already has more is
        // left at its size.
        if (grid.rowCount() <= rows)
            grid.setRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            grid.setText(col::kFormula, r, QString::number(r));
    }
    // For preview and print, trigger returns only after any modal window it opened has closed,
    // which is why whenModal is armed before it.
    void trigger(const char *name) { child.editor()->popupAction(QString::fromLatin1(name))->trigger(); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    PrompterScope scope{prompter};
    TFrmChild child{nullptr};
};

} // namespace

TEST_F(Printing, NothingToPrintOpensNoWindow)
{
    bool opened = false;
    whenModal([&opened](QWidget *w) {
        opened = w != nullptr;
        if (w)
            w->close();
    });
    trigger("PmenPreview");
    trigger("PmenPrint");
    // Waiting lets the zero-delay timer run even though no modal loop started, so opened reliably
    // ends false.
    QTest::qWait(20);
    EXPECT_FALSE(opened);
    // One identical message for each of the two actions.
    EXPECT_EQ(prompter.texts(), QStringList(2, kNothingToPrintText));
}

TEST_F(Printing, PreviewShowsPagesAndEmptiesThePrintGridWhenClosed)
{
    fillRows(120);
    int pages = 0;
    int afterNext = 0;
    bool setupSeen = false;
    whenModal([&](QWidget *w) {
        auto *preview = qobject_cast<ReportPreview *>(w);
        // ASSERT inside the lambda only returns from the lambda; the preview is then closed by the
        // fallback timer.
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->windowTitle(), "打印预览");
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        pages = preview->pageCount();
        EXPECT_EQ(preview->findChild<QLabel *>("LblPages")->text(), QStringLiteral("共 %1 页").arg(pages));
        // The preview opens on page 1, so there is no prior page.
        EXPECT_FALSE(preview->findChild<QToolButton *>("BtnPrior")->isEnabled());
        QTest::mouseClick(preview->findChild<QToolButton *>("BtnNext"), Qt::LeftButton);
        afterNext = preview->findChild<QSpinBox *>("EditPage")->value();
        // Page setup opens the dialog over the preview; cancelled, the pages stay.
        whenModal([&setupSeen](QWidget *dialog) {
            setupSeen = qobject_cast<TFrmPageSet *>(dialog) != nullptr;
            if (dialog)
                QTest::mouseClick(dialog->findChild<QAbstractButton *>("BtnCancel"), Qt::LeftButton);
        });
        // The nested whenModal above is armed before this click, so its timer fires inside the
        // page-setup dialog's own loop.
        auto *setup = preview->findChild<QToolButton *>("BtnPageSetup");
        EXPECT_TRUE(setup->isVisible());
        QTest::mouseClick(setup, Qt::LeftButton);
        EXPECT_EQ(preview->pageCount(), pages);
        // Esc ends the preview's modal loop, which lets trigger below return.
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    trigger("PmenPreview");
    EXPECT_TRUE(setupSeen);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(afterNext, 2);
    // Closing the preview empties the print grid again.
    EXPECT_EQ(child.printGrid()->rowCount(), 0);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(Printing, PrintGoesThroughThePrintDialogIntoAPdf)
{
    fillRows(3);
    child.sheet().grid().setText(col::kFormula, 2, QStringLiteral("2*3/4[长*宽]"));
    const QString pdf = dir.filePath("out.pdf");
    // PDF output into the temporary directory means no real printer is needed.
    child.printer()->printer().setOutputFormat(QPrinter::PdfFormat);
    child.printer()->printer().setOutputFileName(pdf);
    bool dialogSeen = false;
    whenModal([&dialogSeen](QWidget *w) {
        dialogSeen = qobject_cast<QPrintDialog *>(w) != nullptr;
        if (w)
            QTest::keyClick(w, Qt::Key_Return); // the dialog's default button prints
    });
    trigger("PmenPrint");
    EXPECT_TRUE(dialogSeen);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF file begins with the "%PDF" header.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    // Printing empties the print grid afterwards, as the preview does.
    EXPECT_EQ(child.printGrid()->rowCount(), 0);
}
