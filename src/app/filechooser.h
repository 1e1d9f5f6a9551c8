#pragma once

#include <QFont>
#include <QQueue>
#include <QString>
#include <QVector>

#include <optional>

namespace tarvo {

// What an open or save dialog shows: title, start folder (empty: the
// dialog's own choice) and filter in the form "工程量计算稿文件(*.Fac)|*.Fac".
struct FileDialogRequest {
    enum class Kind { Open, Save, Folder, Font };
    Kind kind = Kind::Open;
    QString title;
    QString folder;
    QString filter;
    QString defaultSuffix;
    // Save dialogs only: ask before replacing an existing file.
    bool confirmOverwrite = true;
};

// The one way code asks the user for a file, a folder or a font. The main
// program installs the dialog implementation; tests install
// ScriptedFileChooser, so that no test ever shows a modal dialog.
class FileChooser
{
public:
    virtual ~FileChooser();

    // The chosen path, or an empty text when the user cancelled.
    virtual QString openFileName(const FileDialogRequest &request) = 0;
    virtual QString saveFileName(const FileDialogRequest &request) = 0;
    virtual QString existingDirectory(const FileDialogRequest &request) = 0;
    // The chosen font, or nothing when the user cancelled.
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;

    // The installed chooser. Until one is installed, every request counts as
    // cancelled (nothing is chosen, nothing changes).
    static FileChooser &instance();
    // Installs chooser (not owned; it must outlive its installation);
    // nullptr restores the fallback.
    static void setInstance(FileChooser *chooser);
};

// Installs a chooser for the lifetime of the scope and restores the previous one.
class FileChooserScope
{
public:
    explicit FileChooserScope(FileChooser &chooser);
    ~FileChooserScope();
    FileChooserScope(const FileChooserScope &) = delete;
    FileChooserScope &operator=(const FileChooserScope &) = delete;

private:
    FileChooser *mPrevious;
};

// A chooser for tests: records every request and answers from a queue of
// scripted answers (an empty text cancels); with the queue empty it cancels.
class ScriptedFileChooser : public FileChooser
{
public:
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    QString existingDirectory(const FileDialogRequest &request) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;

    void enqueue(const QString &answer) { mAnswers.enqueue(answer); }
    void enqueueFont(const QFont &font) { mFonts.enqueue(font); }
    int pendingAnswers() const { return int(mAnswers.size()); }
    const QVector<FileDialogRequest> &requests() const { return mRequests; }

private:
    QString answer(const FileDialogRequest &request);

    QQueue<QString> mAnswers;
    QQueue<QFont> mFonts;
    QVector<FileDialogRequest> mRequests;
};

} // namespace tarvo
