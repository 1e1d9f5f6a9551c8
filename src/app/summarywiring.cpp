/*
 * Connects five main-window commands and two worksheet context-menu items to the openers of the
 * summary and project windows. Each opener returns at once when no worksheet window is in front.
 * Otherwise it either goes through openSingle with the main window's slot for that kind, or shows
 * a new dialog through openModal. Every window gets a SummaryContext from context(), whose
 * callbacks ask the main window only when they are called.
 */
#include "app/summarywiring.h"

#include "app/filechooser.h"
#include "app/tfrmmain.h"
#include "app/toolwindows.h"
#include "reports/summaryexport.h"
#include "windows/childeditor.h"
#include "windows/summarycontext.h"
#include "windows/tfrmaddexp.h"
#include "windows/tfrmchapter.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmpro.h"
#include "windows/tfrmtotal.h"
#include "windows/tfrmtotalsort.h"
#include "windows/tfrmvarsum.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvo {

SummaryWiring::SummaryWiring(TFrmMain *main) : QObject(main), mMain(main)
{
    setObjectName(QStringLiteral("SummaryWiring"));
    // The name must be that of an existing main-window command; Q_ASSERT checks this only in debug
    // builds.
    auto on = [this](const char *name, void (SummaryWiring::*open)()) {
        QAction *action = mMain->command(QString::fromLatin1(name));
        Q_ASSERT(action);
        connect(action, &QAction::triggered, this, open);
    };
    on("MenSumTotal", &SummaryWiring::openTotalSort);
    on("MenZjf", &SummaryWiring::openTotal);
    on("MenVarList", &SummaryWiring::openVarSum);
    on("MenChapter", &SummaryWiring::openChapter);
    on("MenProperties", &SummaryWiring::openProperties);
    // This fires each time a window comes to the front, so wiring happens per worksheet window
    // rather than once at start.
    connect(mMain->mdiArea(), &QMdiArea::subWindowActivated, this, &SummaryWiring::wireContextMenu);
}

SummaryContext SummaryWiring::context() const
{
    SummaryContext context;
    TFrmMain *main = mMain;
    // A callback rather than a pointer, so a window that stays open always works on the worksheet
    // in front when it acts.
    context.activeChild = [main] { return main->activeChild(); };
    context.chooseExcelFile = [] {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Save;
        request.title = summaryexport::kDialogTitle;
        request.filter = summaryexport::kDialogFilter;
        request.defaultSuffix = summaryexport::kDefaultSuffix;
        request.folder = QCoreApplication::applicationDirPath();
        // A save dialog that starts in the program's folder, with the overwrite confirmation
        // switched off.
        request.confirmOverwrite = false;
        return FileChooser::instance().saveFileName(request);
    };
    context.status = main;
    return context;
}

// Each worksheet window has its own context menu; its two summary items are
// connected the first time the window comes to the front.
void SummaryWiring::wireContextMenu()
{
    TFrmChild *child = mMain->activeChild();
    if (!child)
        return;
    QAction *sumTotal = child->editor()->popupAction(QStringLiteral("PmenSumTotal"));
    // The summaryWired property marks the menu as already connected. Without it, each reactivation
    // would add another connection and the command would run once more each time. PmenAffix has no
    // marker of its own and is connected only together with that first wiring.
    if (!sumTotal || sumTotal->property("summaryWired").toBool())
        return;
    sumTotal->setProperty("summaryWired", true);
    connect(sumTotal, &QAction::triggered, this, &SummaryWiring::openTotalSort);
    if (QAction *affix = child->editor()->popupAction(QStringLiteral("PmenAffix")))
        connect(affix, &QAction::triggered, this, &SummaryWiring::openAffixes);
}

void SummaryWiring::openTotalSort()
{
    if (!mMain->activeChild())
        return;
    // The slot lives in the main window and is passed by reference, so openSingle can fill or
    // reuse it.
    auto &slot = mMain->singleWindow(TFrmMain::SingleWindow::TotalSort);
    openSingle(slot, [this] { return new TFrmTotalSort(context(), mMain); });
}

void SummaryWiring::openTotal()
{
    if (!mMain->activeChild())
        return;
    // Modal: a new dialog is created on each call.
    openModal([this] { return new TFrmTotal(context(), mMain); });
}

void SummaryWiring::openVarSum()
{
    if (!mMain->activeChild())
        return;
    auto &slot = mMain->singleWindow(TFrmMain::SingleWindow::VarSum);
    openSingle(slot, [this] { return new TFrmVarSum(context(), mMain); });
}

void SummaryWiring::openChapter()
{
    if (!mMain->activeChild())
        return;
    auto &slot = mMain->singleWindow(TFrmMain::SingleWindow::Chapter);
    openSingle(slot, [this] { return new TFrmChapter(context(), mMain); });
}

void SummaryWiring::openProperties()
{
    if (!mMain->activeChild())
        return;
    openModal([this] { return new TFrmPro(context(), mMain); });
}

void SummaryWiring::openAffixes()
{
    if (!mMain->activeChild())
        return;
    openModal([this] { return new TFrmAddExp(context(), mMain); });
}

} // namespace tarvo
