/*
 * Implements the FileChooser interface with Qt's own dialogs, all parented to the widget given at
 * construction. Each file request becomes a modal QFileDialog whose filter is first converted from
 * pipe-separated pairs to Qt's double-semicolon form. Each method returns an empty string, or no
 * font, when the user cancels, and callers read that as "nothing chosen".
 */
#include "app/dialogfilechooser.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

namespace tarvo {

QString DialogFileChooser::qtFilter(const QString &filter)
{
    // Pairs of description and pattern; the description already names the
    // patterns, as Qt wants it.
    const QStringList parts = filter.split(u'|');
    QStringList shown;
    // Only the even-indexed parts, the descriptions, are kept, and the patterns after them are
    // dropped; with an odd count of parts the last description still stays, so "a(*.x)|*.x|b"
    // gives "a(*.x);;b".
    for (int i = 0; i < parts.size(); i += 2)
        shown.append(parts.at(i));
    return shown.join(QStringLiteral(";;"));
}

QString DialogFileChooser::openFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(mParent, request.title, request.folder, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A cancelled dialog and an accepted dialog with no selection both give the empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString DialogFileChooser::saveFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(mParent, request.title, request.folder, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The Qt option is the inverse of the request's flag, so confirmOverwrite true lets the dialog
    // ask before an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString DialogFileChooser::existingDirectory(const FileDialogRequest &request)
{
    return QFileDialog::getExistingDirectory(mParent, request.title, request.folder);
}

std::optional<QFont> DialogFileChooser::chooseFont(const QFont &initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, mParent);
    // ok stays false when the dialog is cancelled, and the font the dialog returned is then
    // ignored.
    if (!ok)
        return std::nullopt;
    return font;
}

} // namespace tarvo
