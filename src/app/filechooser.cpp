/*
 * Keeps one process-wide FileChooser, reached through instance(): the installed chooser, or a
 * fallback that cancels every request when none is installed. FileChooserScope installs a chooser
 * for its own lifetime and then puts the previous one back, so scopes nest. ScriptedFileChooser
 * records each request and answers from queues.
 */
#include "app/filechooser.h"

namespace tarvo {

namespace {

class CancellingChooser : public FileChooser
{
public:
    QString openFileName(const FileDialogRequest &) override { return QString(); }
    QString saveFileName(const FileDialogRequest &) override { return QString(); }
    QString existingDirectory(const FileDialogRequest &) override { return QString(); }
    std::optional<QFont> chooseFont(const QFont &) override { return std::nullopt; }
};

// The installed chooser is not owned here; whoever installs it must keep it alive until it is
// replaced.
FileChooser *gInstance = nullptr;

} // namespace

FileChooser::~FileChooser() = default;

FileChooser &FileChooser::instance()
{
    static CancellingChooser fallback;
    return gInstance ? *gInstance : fallback;
}

void FileChooser::setInstance(FileChooser *chooser)
{
    gInstance = chooser;
}

// The previous chooser is saved before it is replaced, so nested scopes restore in reverse order.
FileChooserScope::FileChooserScope(FileChooser &chooser) : mPrevious(gInstance)
{
    FileChooser::setInstance(&chooser);
}

FileChooserScope::~FileChooserScope()
{
    FileChooser::setInstance(mPrevious);
}

QString ScriptedFileChooser::answer(const FileDialogRequest &request)
{
    mRequests.append(request);
    // The request is recorded even when no answer is left, and an empty queue answers like a
    // cancelled dialog.
    return mAnswers.isEmpty() ? QString() : mAnswers.dequeue();
}

QString ScriptedFileChooser::openFileName(const FileDialogRequest &request)
{
    return answer(request);
}

QString ScriptedFileChooser::saveFileName(const FileDialogRequest &request)
{
    return answer(request);
}

QString ScriptedFileChooser::existingDirectory(const FileDialogRequest &request)
{
    return answer(request);
}

std::optional<QFont> ScriptedFileChooser::chooseFont(const QFont &initial)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Font;
    // Font requests go into the same request list, with kind Font and the initial family as the
    // title.
    request.title = initial.family();
    mRequests.append(request);
    if (mFonts.isEmpty())
        return std::nullopt;
    return mFonts.dequeue();
}

} // namespace tarvo
