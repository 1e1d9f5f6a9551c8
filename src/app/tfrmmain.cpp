#include "app/tfrmmain.h"

#include "app/commandenabler.h"
#include "app/documentfiles.h"
#include "app/editcommandwiring.h"
#include "app/excelcommandwiring.h"
#include "app/printcommandwiring.h"
#include "app/engineeringtoolwiring.h"
#include "app/insightcommands.h"
#include "app/maincommands.h"
#include "app/mdiarrange.h"
#include "app/printercheck.h"
#include "app/summarywiring.h"
#include "settings/settings.h"
#include "app/tfrmsysset.h"
#include "widgets/toolicons.h"
#include "norms/normdefaults.h"
#include "app/toolwindows.h"
#include "worksheet/recalc.h"
#include "platform/prompter.h"
#include "platform/workingset.h"
#include "worksheet/insertionlists.h"
#include "windows/childprinter.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmformat.h"
#include "windows/taboutbox.h"
#include "windows/tfrmadvice.h"
#include "windows/tfrmhelp.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QThread>
#include <QToolBar>
#include <QUrl>

namespace tarvo {

namespace {

constexpr int kPanelWidth = 200;
constexpr QSize kProgressSize(199, 18);

} // namespace

TFrmMain::TFrmMain(const ProgramFolder &folder, QWidget *parent)
    : QMainWindow(parent), mFolder(folder)
{
    setObjectName(QStringLiteral("FrmMain"));
    mMdiArea = new QMdiArea(this);
    mMdiArea->setObjectName(QStringLiteral("MdiArea"));
    mMdiArea->setViewMode(QMdiArea::SubWindowView);
    mMdiArea->setBackground(mMdiArea->palette().brush(QPalette::Dark)); // application work space
    setCentralWidget(mMdiArea);

    mCommands = new MainCommands(this);
    mEnabler = std::make_unique<CommandEnabler>(mCommands->documentActions(),
                                                mCommands->documentWidgets());
    buildStatusBar();
    connectCommands();
    FormCreate(folder);
}

TFrmMain::~TFrmMain()
{
    // Worksheet windows report to this object as their StatusSink, so they go
    // while it is still whole, and without the refresh their closing asks for.
    for (QMdiSubWindow *sub : mMdiArea->subWindowList()) {
        disconnect(sub, nullptr, this, nullptr);
        delete sub;
    }
}

void TFrmMain::FormCreate(const ProgramFolder &folder)
{
    setWindowTitle(kCaption);
    mDocuments = new DocumentFiles(*this, folder, Settings::instance());
    mDocuments->loadRecentFiles();
    const QString problem = loadSettings(folder);
    insertion::setFormulaTemplateCandidates(folder.formulaDatCandidates());
    normdefaults::initialise(folder, Settings::instance());
    if (!problem.isEmpty())
        Prompter::instance().information(problem);
    if (!Settings::instance().symbolToolbarVisible())
        mCommands->tBarSign()->hide();
    setPanelText(4, QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
    setPanelText(0, QStringLiteral("就绪"));
}

void TFrmMain::FormShow()
{
    // Errors of the command-line file are shown by the open itself; start-up goes on.
    mDocuments->openCommandLine(mCommandLineFile);
    if (mShellFolders)
        ShellIntegration(*mShellFolders, QCoreApplication::applicationFilePath()).checkFileAssociation();
    refreshCommandEnabling();
}

void TFrmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < int(mPanels.size()); ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFixedWidth(kPanelWidth);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment((i == 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        bar->addWidget(panel);
        mPanels[i] = panel;
    }
    // Lies over the first panels rather than in the bar's layout, as long
    // operations show it on top of the state text.
    mProgressBars = new QProgressBar(bar);
    mProgressBars->setObjectName(QStringLiteral("ProgressBars"));
    mProgressBars->setFixedSize(kProgressSize);
    mProgressBars->setRange(0, 100);
    mProgressBars->setTextVisible(false);
    mProgressBars->hide();
}

void TFrmMain::connectCommands()
{
    auto on = [this](const char *name, auto slot) {
        connect(mCommands->action(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    on("MenNew", &TFrmMain::MenNewClick);
    on("MenClose", &TFrmMain::MenCloseClick);
    on("MenExit", &TFrmMain::MenExitClick);
    on("MenDek", &TFrmMain::MenDekClick);
    on("MenWeb", &TFrmMain::MenWebClick);
    on("MenHorizontal", &TFrmMain::MenHorizontalClick);
    on("MenVertical", &TFrmMain::MenVerticalClick);
    on("MenCascade", &TFrmMain::MenCascadeClick);
    on("MenArrange", &TFrmMain::MenArrangeClick);
    on("MenRefurbish", &TFrmMain::MenRefurbishClick);
    on("MenFormat", [this] {
        if (TFrmChild *child = activeChild())
            TFrmFormat::execFor(*child);
    });
    on("MenOpen", [this] { mDocuments->open(); });
    on("MenSave", [this] {
        if (TFrmChild *child = activeChild())
            mDocuments->save(*child);
    });
    on("MenSaveAs", [this] {
        if (TFrmChild *child = activeChild())
            mDocuments->saveAs(*child);
    });
    on("MenOption", &TFrmMain::MenOptionClick);
    on("MenShort", &TFrmMain::MenShortClick);
    on("MenHelp", [this] {
        openSingle(singleWindow(SingleWindow::Help), [this] { return new TFrmHelp(this); });
    });
    on("MenAbout", [this] { openModal([this] { return new TAboutBox(this); }); });
    on("MenAdvice", [this] {
        openModal([this] { return new TFrmAdvice(Settings::instance().feedbackUrl, this); });
    });
    new EditCommandWiring(this);
    new ExcelCommandWiring(this, mFolder.programFolder());
    new PrintCommandWiring(this);
    new EngineeringToolWiring(this);
    new SummaryWiring(this);
    new InsightCommands(this);

    // The remaining commands are served by the parts that own them: the
    // document files (open, save, recent files), the worksheet's editing
    // commands and symbol insertion, and the tool windows, which open through
    // openModal() or openSingle() with singleWindow() as their slot.

    QMenu *windowMenu = mCommands->menu(QStringLiteral("MenItemWin"));
    connect(windowMenu, &QMenu::aboutToShow, this, &TFrmMain::windowMenuAboutToShow);
    connect(mMdiArea, &QMdiArea::subWindowActivated, this, &TFrmMain::windowMenuAboutToShow);
}

void TFrmMain::windowMenuAboutToShow()
{
    updateWindowList(mCommands->menu(QStringLiteral("MenItemWin")), mMdiArea);
}

QAction *TFrmMain::command(const QString &name) const
{
    return mCommands->action(name);
}

TFrmChild *TFrmMain::activeChild() const
{
    // currentSubWindow, not activeSubWindow: the latter is empty while another
    // application has the focus, and commands still address the front window.
    QMdiSubWindow *sub = mMdiArea->currentSubWindow();
    if (!sub || sub->isHidden())
        return nullptr;
    return qobject_cast<TFrmChild *>(sub->widget());
}

QList<TFrmChild *> TFrmMain::childWindows() const
{
    QList<TFrmChild *> result;
    // A closed window is hidden at once and deleted a little later; it no
    // longer counts as open.
    for (QMdiSubWindow *sub : mMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *child = qobject_cast<TFrmChild *>(sub->widget()); child && !sub->isHidden())
            result.append(child);
    }
    return result;
}

TFrmChild *TFrmMain::addWorksheetWindow(const QString &caption)
{
    auto *child = new TFrmChild(this);
    child->setWindowTitle(caption);
    child->printer()->setConfigFile(mFolder.configFile());
    QMdiSubWindow *sub = mMdiArea->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The close query passed: the closing window still counts, so it is
    // passed as closing.
    connect(child, &TFrmChild::aboutToClose, this, [this] { refreshCommandEnabling(1); });
    child->setCloseQuery([this, child] { return mDocuments->closeQuery(*child); });
    connect(child, &TFrmChild::quickSaveRequested, this, [this, child] { mDocuments->quickSave(*child); });
    // Any other way a window disappears: the commands follow once it is gone.
    connect(sub, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(this, [this] { refreshCommandEnabling(); }, Qt::QueuedConnection);
    });
    // The frame hands the focus to the first widget it finds; the worksheet
    // puts it back where the user left it.
    connect(sub, &QMdiSubWindow::aboutToActivate, child, &TFrmChild::windowActivated);
    sub->showMaximized();
    return child;
}

void TFrmMain::refreshCommandEnabling(int closing)
{
    mEnabler->apply(int(childWindows().size()), closing);
    trimWorkingSet();
    // Only paint and timer events: a refresh runs inside close queries, where
    // a user's click must not start another command.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmMain::progressSweep(int milliseconds)
{
    showProgress(100);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        setProgress(int(clock.elapsed() * 100 / std::max(1, milliseconds)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    setProgress(100);
    hideProgress();
}

QPointer<QWidget> &TFrmMain::singleWindow(SingleWindow kind)
{
    return mSingleWindows.at(std::size_t(kind));
}

void TFrmMain::setPanelText(int panel, const QString &text)
{
    if (panel < 0 || panel >= int(mPanels.size()))
        return;
    if (panel == 0)
        mStateText = text;
    mPanels[panel]->setText(text);
}

QString TFrmMain::panelText(int panel) const
{
    if (panel < 0 || panel >= int(mPanels.size()))
        return QString();
    return mPanels[panel]->text();
}

void TFrmMain::showProgress(int maximum)
{
    mProgressBars->setRange(0, std::max(1, maximum));
    mProgressBars->setValue(0);
    const QStatusBar *bar = statusBar();
    mProgressBars->move(0, std::max(0, (bar->height() - kProgressSize.height()) / 2));
    mProgressBars->show();
    mProgressBars->raise();
}

void TFrmMain::setProgress(int value)
{
    mProgressBars->setValue(value);
}

void TFrmMain::hideProgress()
{
    mProgressBars->hide();
}

void TFrmMain::processEvents()
{
    QCoreApplication::processEvents();
}

TFrmChild *TFrmMain::MenNewClick()
{
    if (!printerAvailable()) {
        Prompter::instance().information(kNoPrinterText);
        return nullptr;
    }
    TFrmChild *child = addWorksheetWindow(QStringLiteral("未命名文件%1").arg(mNewCounter + 1));
    ++mNewCounter;
    child->newWorksheet();
    trimWorkingSet();
    refreshCommandEnabling();
    return child;
}

void TFrmMain::MenCloseClick()
{
    // The window's close query runs; the commands follow through aboutToClose.
    if (QMdiSubWindow *sub = mMdiArea->currentSubWindow())
        sub->close();
}

void TFrmMain::MenExitClick()
{
    close();
}

void TFrmMain::MenDekClick()
{
    TFrmChild *child = activeChild();
    if (!child)
        return;
    const bool open = child->toggleNormPane();
    const QIcon icon = toolIcon(open ? ToolIcon::NormPaneOpen : ToolIcon::NormPaneClosed);
    command(QStringLiteral("MenDek"))->setIcon(icon);
    command(QStringLiteral("TBbtnDek"))->setIcon(icon);
}

void TFrmMain::MenWebClick()
{
    QDesktopServices::openUrl(QUrl(kHomePage));
}

void TFrmMain::MenHorizontalClick()
{
    tileSubWindows(mMdiArea, Qt::Horizontal);
}

void TFrmMain::MenVerticalClick()
{
    tileSubWindows(mMdiArea, Qt::Vertical);
}

void TFrmMain::MenCascadeClick()
{
    mMdiArea->cascadeSubWindows();
}

void TFrmMain::MenArrangeClick()
{
    arrangeMinimized(mMdiArea);
}

bool TFrmMain::event(QEvent *event)
{
    // Hints go to panel 0 instead of replacing all panels with a message;
    // when the pointer leaves, the state text comes back.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        mPanels[0]->setText(tip.isEmpty() ? mStateText : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void TFrmMain::MenRefurbishClick()
{
    if (TFrmChild *child = activeChild())
        RecalcAll(child->sheet());
}

void TFrmMain::MenOptionClick()
{
    const int result = openModal([this] { return new TFrmsysset(mFolder, Settings::instance(), this); });
    if (result == QDialog::Accepted) {
        if (TFrmChild *child = activeChild())
            applyGridSettings(*child, Settings::instance());
    }
}

void TFrmMain::MenShortClick()
{
    if (mShellFolders)
        ShellIntegration(*mShellFolders, QCoreApplication::applicationFilePath()).createDesktopShortcut();
    // Shown whatever became of the launcher.
    Prompter::instance().information(ShellIntegration::kShortcutMessage);
}

void TFrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!mShownOnce) {
        mShownOnce = true;
        FormShow();
    }
}

void TFrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshCommandEnabling(); // FormActivate
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    const QList<TFrmChild *> children = childWindows();
    for (TFrmChild *child : children) {
        if (!child->closeQuery()) {
            event->ignore();
            return;
        }
    }
    if (children.isEmpty() && Prompter::instance().askYesNo(kQuitQuestion) != PromptAnswer::Yes) {
        event->ignore();
        return;
    }
    mDocuments->storeRecentFiles();
    event->accept();
}

} // namespace tarvo
