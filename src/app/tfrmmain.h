#pragma once

#include "app/shellintegration.h"
#include "platform/programfolder.h"
#include "platform/statussink.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;

namespace tarvo {

class CommandEnabler;
class DocumentFiles;
class MainCommands;
class TFrmChild;

// The main window: a multiple-document frame whose sub-windows are worksheet
// windows (TFrmChild), with the menus and toolbars of MainCommands, the
// five-panel status bar StatusBar1 and the progress bar ProgressBars. It is
// the StatusSink of every worksheet window.
//
// Document commands are enabled exactly while a worksheet window is open.
// Commands whose windows are not part of the program yet are present and do
// nothing; command(name) gives their action for whoever provides them.
class TFrmMain : public QMainWindow, public StatusSink
{
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Tarvo工程量计算稿V2.25");
    static inline const QString kHomePage = QStringLiteral("https://www.tarvo.cn");
    static inline const QString kNoPrinterText =
        QStringLiteral("您的系统没有安装打印机，请先安装打印机，然后重试!");
    static inline const QString kQuitQuestion =
        QStringLiteral("你真的要退出\"Tarvo工程量计算稿\"吗?");

    // The tool windows of which at most one exists at a time.
    enum class SingleWindow { Help, Sign, VarSum, Scale, TotalSort, Chapter, Count };

    // FormCreate: caption, settings from folder's configuration file (a damaged
    // file is reported through the prompter and the defaults are used), date
    // and state text of the status bar.
    explicit TFrmMain(const ProgramFolder &folder, QWidget *parent = nullptr);
    ~TFrmMain() override;

    QAction *command(const QString &name) const;
    MainCommands *commands() const { return mCommands; }
    // Open, save, close query, backups and the recent-file list.
    DocumentFiles *documents() const { return mDocuments; }
    // The desktop folders for the file association (checked when the window
    // is first shown) and the desktop shortcut. Without them neither is
    // touched: the program sets them, tests leave them or pass their own.
    void setShellFolders(const XdgFolders &folders) { mShellFolders = folders; }
    // The file named on the command line, opened when the window is first
    // shown. The program passes it decoded from the raw argument, as
    // QCoreApplication::arguments() turns bytes that are not valid in the
    // locale's encoding into U+FFFD and such a file could not be opened.
    void setCommandLineFile(const QString &path) { mCommandLineFile = path; }
    QMdiArea *mdiArea() const { return mMdiArea; }

    // The worksheet window in front, or nullptr.
    TFrmChild *activeChild() const;
    // The open worksheet windows, oldest first.
    QList<TFrmChild *> childWindows() const;
    int newDocumentCounter() const { return mNewCounter; }

    // Puts a new worksheet window with the given caption into the frame,
    // maximised. Its content is the caller's business.
    TFrmChild *addWorksheetWindow(const QString &caption);

    // Enables or disables the document commands for the open worksheet
    // windows, `closing` of which are about to close; then releases unused
    // memory and lets pending events through.
    void refreshCommandEnabling(int closing = 0);
    // Shows the progress bar filling up over `milliseconds`, then hides it.
    void progressSweep(int milliseconds);

    // The slot of a single-instance tool window (see openSingle()).
    QPointer<QWidget> &singleWindow(SingleWindow kind);

    // StatusSink
    void setPanelText(int panel, const QString &text) override;
    QString panelText(int panel) const override;
    void showProgress(int maximum) override;
    void setProgress(int value) override;
    void hideProgress() override;
    void processEvents() override;

public slots:
    TFrmChild *MenNewClick();
    void MenCloseClick();
    void MenExitClick();
    void MenDekClick();
    void MenWebClick();
    void MenHorizontalClick();
    void MenVerticalClick();
    void MenCascadeClick();
    void MenArrangeClick();
    // F9: the full recalculation of the active worksheet.
    void MenRefurbishClick();
    // 选项: the options dialog; OK applies the grid settings to the active worksheet.
    void MenOptionClick();
    // 桌面快捷方式: the launcher on the desktop.
    void MenShortClick();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const ProgramFolder &folder);
    void FormShow();
    void connectCommands();
    void buildStatusBar();
    void windowMenuAboutToShow();

    MainCommands *mCommands = nullptr;
    std::unique_ptr<CommandEnabler> mEnabler;
    DocumentFiles *mDocuments = nullptr;
    ProgramFolder mFolder;
    std::optional<XdgFolders> mShellFolders;
    QString mCommandLineFile;
    QMdiArea *mMdiArea = nullptr;
    std::array<QLabel *, 5> mPanels{};
    QProgressBar *mProgressBars = nullptr;
    QString mStateText;
    int mNewCounter = 0;
    bool mShownOnce = false;
    std::array<QPointer<QWidget>, int(SingleWindow::Count)> mSingleWindows;
};

} // namespace tarvo
