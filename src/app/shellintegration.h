#pragma once

#include <QString>

namespace tarvo {

// The per-user folders of the desktop environment that the shell integration
// writes to. Tests pass temporary folders; the program uses forCurrentUser().
struct XdgFolders {
    QString dataHome;   // applications/ and mime/ live here (~/.local/share)
    QString configHome; // mimeapps.list lives here (~/.config)
    QString desktop;    // the user's desktop folder

    static XdgFolders forCurrentUser();
};

// Ties the program to the desktop: worksheet files (*.Fac, *.fac) open with
// it when double-clicked, and a launcher can be put on the desktop.
//
// The association is three files: a shared-mime-info package declaring the
// type application/x-tarvo-fac with its description, a desktop entry for the
// program that opens that type, and the default-application line in
// mimeapps.list. Every file goes through the safe writer; mimeapps.list keeps
// all its other lines. Failures are silent: the association is left as it
// was and tried again at the next start.
class ShellIntegration
{
public:
    static inline const QString kMimeType = QStringLiteral("application/x-tarvo-fac");
    static inline const QString kClassName = QStringLiteral("Tarvo计算稿文档");
    static inline const QString kDefaultContentType = QStringLiteral("fac文档");
    static inline const QString kDesktopId = QStringLiteral("tarvo-worksheet.desktop");
    static inline const QString kShortcutName = QStringLiteral("Tarvo工程量计算稿V2.25");
    static inline const QString kShortcutDescription =
        QStringLiteral("工程量、钢筋计算——Tarvo工程量计算稿，造价人员的算量助手");
    static inline const QString kShortcutMessage =
        QStringLiteral("新快捷方式“Tarvo工程量计算稿V2.25”已创建至桌面。");

    // programPath: the executable's full path.
    ShellIntegration(const XdgFolders &folders, const QString &programPath);

    // Whether update-mime-database and update-desktop-database are run (when
    // installed) after the association was written. On by default.
    void setRunHelpers(bool run) { mRunHelpers = run; }
    // The desktop entries' Icon value: an icon name or an image file.
    void setIcon(const QString &icon) { mIcon = icon; }

    // The open command the desktop entry must hold: the quoted program path
    // and the file argument, escaped as desktop entries require. Empty when
    // the path cannot be written into a desktop entry (control characters).
    QString expectedOpenCommand() const;
    // The open command of the application that now opens the type (the
    // default in mimeapps.list, else this program's entry); empty when none.
    QString currentOpenCommand() const;

    // Writes or repairs the association when the current open command differs
    // from the expected one (compared in lower case). Returns true when it
    // wrote the association, false when it was in order or could not be written.
    bool checkFileAssociation();

    // Writes the launcher "Tarvo工程量计算稿V2.25.desktop" into the desktop
    // folder, replacing an older one. Returns false on failure; the caller
    // shows kShortcutMessage whatever the outcome.
    bool createDesktopShortcut();

    QString mimePackageFile() const;
    QString desktopEntryFile() const;
    QString mimeAppsFile() const;
    QString shortcutFile() const;

    // The raw text after "Key=" in the [Desktop Entry] group of a desktop
    // file; empty when the file or the key is missing.
    static QString desktopEntryValue(const QString &file, const QString &key);

private:
    QString readDescription() const;
    void runHelpers() const;

    XdgFolders mFolders;
    QString mProgramPath;
    QString mIcon = QStringLiteral("x-office-spreadsheet");
    bool mRunHelpers = true;
};

} // namespace tarvo
