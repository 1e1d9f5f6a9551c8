#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace tarvo {

// The main window's commands: the menu bar MainMenu1 with its six menus, the
// hidden symbol menu S1, the toolbars TBarOrd and TBarSign. Every menu item
// and TBarOrd button is a QAction whose objectName is its fixed name (MenNew,
// TBBtnNew, ...), and the tool buttons carry the same name; TBarSign's
// buttons are plain QToolButtons named TBbtnXkh, ...
//
// A toolbar button has an action of its own (its hint differs from the menu
// caption and it has no shortcut) that triggers the menu item it stands for,
// so connecting the menu item is enough to serve both.
//
// The symbol menu S1 is never shown; its actions are also added to the main
// window, where their shortcuts (F3 ... F12, Ctrl+F11, Ctrl+F12) stay live
// even when TBarSign is hidden.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    // Builds everything into window (menu bar, toolbars, actions). The
    // window owns the widgets; this object only keeps the index.
    explicit MainCommands(QMainWindow *window);

    // A menu item or TBarOrd button action by name, or nullptr.
    QAction *action(const QString &name) const;
    // A menu by name (MenItemFile, ..., MenItemHelp, S1), or nullptr.
    QMenu *menu(const QString &name) const;
    QToolBar *tBarOrd() const { return mTBarOrd; }
    QToolBar *tBarSign() const { return mTBarSign; }
    // The separator after 打印: recent-file entries go after it and before
    // recentFilesEnd(), the separator above 退出.
    QAction *recentFilesStart() const { return mRecentStart; }
    QAction *recentFilesEnd() const { return mRecentEnd; }

    // The commands that need an open worksheet, for CommandEnabler.
    QList<QAction *> documentActions() const { return mDocumentActions; }
    QList<QWidget *> documentWidgets() const;

    // Every menu item and toolbar button name, in table order.
    QStringList names() const { return mOrder; }

private:
    struct Entry;
    struct Button;
    QMenu *buildMenu(QWidget *menuBar, const char *name, const char *caption,
                     const Entry *entries, int count);
    QAction *makeAction(const Entry &entry, QObject *parent);
    void buildTBarOrd(QMainWindow *window, const Button *buttons, int count);
    void buildTBarSign(QMainWindow *window);
    void registerAction(QAction *action, bool document);

    QHash<QString, QAction *> mActions;
    QHash<QString, QMenu *> mMenus;
    QStringList mOrder;
    QList<QAction *> mDocumentActions;
    QToolBar *mTBarOrd = nullptr;
    QToolBar *mTBarSign = nullptr;
    QAction *mRecentStart = nullptr;
    QAction *mRecentEnd = nullptr;
};

} // namespace tarvo
