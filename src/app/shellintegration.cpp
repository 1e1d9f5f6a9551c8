/*
 * Writes and checks the per-user desktop association for worksheet files, and the desktop
 * launcher. checkFileAssociation builds the expected Exec value from the program path and compares
 * it, case-insensitively, with the Exec of whichever desktop entry mimeapps.list names as default,
 * or else this program's own entry. Only when they differ does it rewrite three files in a fixed
 * order: the mime package, the desktop entry, then the default line in mimeapps.list. The first
 * failure stops the chain and returns false. A description and content type left by an earlier
 * package or entry are read back and reused, and the helper programs run only after all three
 * files were written.
 */
#include "app/shellintegration.h"

#include "platform/inifile.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tarvo {

namespace {

const QString kEntryGroup = QStringLiteral("[Desktop Entry]");
const QString kContentTypeKey = QStringLiteral("X-Tarvo-ContentType");
const QString kDefaultsSection = QStringLiteral("Default Applications");
// Files larger than 1 MiB read as empty, so their values count as missing.
constexpr qint64 kMaxReadSize = 1024 * 1024;

// The range below 0x20 includes tab and line feed, so a path with either makes expectedOpenCommand
// empty and nothing gets written.
bool hasControlCharacters(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// A string value of a desktop entry: backslashes doubled; the values written
// here hold no line breaks.
QString escapeValue(const QString &text)
{
    // Only the backslash is escaped, for example a\b becomes a\\b.
    QString result = text;
    result.replace(u'\\', QStringLiteral("\\\\"));
    return result;
}

// One quoted argument of an Exec line: inside the quotes '"', '`', '$' and
// '\' are escaped, and '%' is doubled as it would start a field code.
QString quotedExecArgument(const QString &path)
{
    // Example: /opt/a$b/100% becomes "/opt/a\$b/100%%". expectedOpenCommand then passes this
    // through escapeValue, which doubles the added backslash, giving "/opt/a\\$b/100%%".
    QString quoted;
    for (QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    // An open failure and an oversize file give the same empty result; the read is capped even if
    // the file grows after the size check.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxReadSize)
        return QByteArray();
    return file.read(kMaxReadSize);
}

bool writeText(const QString &path, const QString &text)
{
    // Missing parent folders are created first; if that fails nothing is written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return writeFileAtomically(path, text.toUtf8(), nullptr);
}

QString folderOf(const QString &base, const QString &sub)
{
    return QDir(base).filePath(sub);
}

} // namespace

// writableLocation may give an empty path; createDesktopShortcut refuses an empty desktop folder.
XdgFolders XdgFolders::forCurrentUser()
{
    XdgFolders folders;
    folders.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return folders;
}

// An absolute, cleaned path gives the same Exec value on each start, whatever the working
// directory was, so an unchanged association compares equal.
ShellIntegration::ShellIntegration(const XdgFolders &folders, const QString &programPath)
    : mFolders(folders), mProgramPath(QDir::cleanPath(QFileInfo(programPath).absoluteFilePath()))
{
}

QString ShellIntegration::mimePackageFile() const
{
    return folderOf(mFolders.dataHome, QStringLiteral("mime/packages/tarvo-worksheet.xml"));
}

QString ShellIntegration::desktopEntryFile() const
{
    return folderOf(mFolders.dataHome, QStringLiteral("applications/") + kDesktopId);
}

QString ShellIntegration::mimeAppsFile() const
{
    return folderOf(mFolders.configHome, QStringLiteral("mimeapps.list"));
}

QString ShellIntegration::shortcutFile() const
{
    return folderOf(mFolders.desktop, kShortcutName + QStringLiteral(".desktop"));
}

// Group headers switch the search on only inside [Desktop Entry], and the first matching line
// wins. The text is returned unescaped, which is why it is compared with the already escaped
// expectedOpenCommand.
QString ShellIntegration::desktopEntryValue(const QString &file, const QString &key)
{
    const QString text = QString::fromUtf8(readSmallFile(file));
    bool inGroup = false;
    const QString prefix = key + u'=';
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'['))
            inGroup = line == kEntryGroup;
        else if (inGroup && line.startsWith(prefix))
            return line.mid(prefix.size()).toString();
    }
    return QString();
}

QString ShellIntegration::expectedOpenCommand() const
{
    if (hasControlCharacters(mProgramPath))
        return QString();
    // Example: /home/u/tarvo gives "/home/u/tarvo" %f.
    return escapeValue(quotedExecArgument(mProgramPath)) + QStringLiteral(" %f");
}

QString ShellIntegration::currentOpenCommand() const
{
    // The application that opens the type now: the user's default when there
    // is one, else this program's own entry.
    QString id = kDesktopId;
    if (QFileInfo::exists(mimeAppsFile())) {
        IniFile apps;
        if (apps.load(mimeAppsFile())) {
            // Takes the first id of a semicolon list, for example "a.desktop;b.desktop;" gives
            // a.desktop.
            const QString chosen = apps.value(kDefaultsSection, kMimeType).section(u';', 0, 0).trimmed();
            if (!chosen.isEmpty())
                id = chosen;
        }
    }
    // Ids with a slash or a leading dot are refused, so the lookup stays inside
    // dataHome/applications. The empty result then differs from the expected command and leads to
    // a rewrite that makes this program the default.
    if (id.contains(u'/') || id.startsWith(u'.'))
        return QString();
    return desktopEntryValue(folderOf(mFolders.dataHome, QStringLiteral("applications/") + id),
                             QStringLiteral("Exec"));
}

QString ShellIntegration::readDescription() const
{
    // The first comment without xml:lang is the untranslated description; an unreadable or missing
    // package gives an empty text.
    QXmlStreamReader xml(readSmallFile(mimePackageFile()));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("comment")
            && xml.attributes().value(QStringLiteral("xml:lang")).isEmpty())
            return xml.readElementText().trimmed();
    }
    return QString();
}

bool ShellIntegration::checkFileAssociation()
{
    const QString command = expectedOpenCommand();
    // Because of the lower-case comparison, an Exec that differs only in letter case counts as in
    // order and is left alone.
    if (command.isEmpty() || command.toLower() == currentOpenCommand().toLower())
        return false;

    // Texts another installation left behind are kept.
    QString description = readDescription();
    if (description.isEmpty())
        description = kClassName;
    QString contentType = desktopEntryValue(desktopEntryFile(), kContentTypeKey);
    if (contentType.isEmpty())
        contentType = kDefaultContentType;

    QString mime;
    QXmlStreamWriter xml(&mime);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), kMimeType);
    xml.writeTextElement(QStringLiteral("comment"), description);
    xml.writeEmptyElement(QStringLiteral("generic-icon"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("x-office-spreadsheet"));
    // One glob element is written for each spelling of the extension.
    for (const char *pattern : {"*.Fac", "*.fac"}) {
        xml.writeEmptyElement(QStringLiteral("glob"));
        xml.writeAttribute(QStringLiteral("pattern"), QString::fromLatin1(pattern));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!writeText(mimePackageFile(), mime))
        return false;

    // Exec takes the command as is, since it is already escaped. The content type is written under
    // its own key so the next rewrite can read it back.
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Tarvo工程量计算稿\n"
                              "Comment=%1\n"
                              "Exec=%2\n"
                              "Icon=%3\n"
                              "Terminal=false\n"
                              "MimeType=%4;\n"
                              "Categories=Office;\n"
                              "%5=%6\n")
                              .arg(escapeValue(description), command, escapeValue(mIcon), kMimeType,
                                   kContentTypeKey, escapeValue(contentType));
    if (!writeText(desktopEntryFile(), entry))
        return false;

    // The default application line; a mimeapps.list that cannot be read is
    // left alone rather than replaced by one that lost the user's choices.
    IniFile apps;
    // A missing mimeapps.list starts from an empty file; only this type's line in Default
    // Applications is set.
    if (QFileInfo::exists(mimeAppsFile()) && !apps.load(mimeAppsFile()))
        return false;
    apps.setValue(kDefaultsSection, kMimeType, kDesktopId);
    if (!QDir().mkpath(mFolders.configHome) || !apps.save(mimeAppsFile()))
        return false;

    // Runs only after all three files were written.
    runHelpers();
    return true;
}

void ShellIntegration::runHelpers() const
{
    if (!mRunHelpers)
        return;
    // Argument lists, never a command line: the folders may hold any character.
    const std::pair<const char *, QString> helpers[] = {
        {"update-mime-database", folderOf(mFolders.dataHome, QStringLiteral("mime"))},
        {"update-desktop-database", folderOf(mFolders.dataHome, QStringLiteral("applications"))},
    };
    for (const auto &[name, folder] : helpers) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (program.isEmpty())
            continue;
        QProcess process;
        process.setProgram(program);
        process.setArguments({folder});
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        // A helper that does not start within 5 s is skipped; one that started but is still
        // running after 30 s is killed.
        if (process.waitForStarted(5000) && !process.waitForFinished(30000))
            process.kill();
    }
}

bool ShellIntegration::createDesktopShortcut()
{
    const QString command = expectedOpenCommand();
    if (command.isEmpty() || mFolders.desktop.isEmpty())
        return false;
    // The launcher starts the program without a file.
    const QString exec = command.left(command.size() - 3);
    const QString launcher = QStringLiteral(
                                 "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=%1\n"
                                 "Comment=%2\n"
                                 "Exec=%3\n"
                                 "Path=%4\n"
                                 "Icon=%5\n"
                                 "Terminal=false\n")
                                 .arg(kShortcutName, kShortcutDescription, exec,
                                      escapeValue(QFileInfo(mProgramPath).absolutePath()),
                                      escapeValue(mIcon));
    if (!writeText(shortcutFile(), launcher))
        return false;
    // Desktops start only launchers marked executable.
    QFile file(shortcutFile());
    // Adds the execute bits for the owner to the existing permissions; the result is whether that
    // change succeeded.
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace tarvo
