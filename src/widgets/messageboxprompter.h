#pragma once

#include "platform/prompter.h"

#include <QMessageBox>
#include <QPointer>

#include <memory>

class QWidget;

namespace tarvo {

// Shows prompts as modal message boxes: caption "提示", information icon and
// the buttons 确定 / 是 否 / 是 否 取消; the plain box has the program's name
// as caption and no icon. Boxes are parented to the given window, else to the
// active window.
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr);

    void information(const QString &text) override;
    void plainMessage(const QString &text) override;
    PromptAnswer askYesNo(const QString &text) override;
    PromptAnswer askYesNoCancel(const QString &text) override;

    // The box a prompt shows, not yet shown (for the prompter and its tests).
    static std::unique_ptr<QMessageBox> createBox(PromptKind kind, const QString &text,
                                                  QWidget *parent = nullptr);
    // The answer for the button the box was closed with; closing a box
    // without a button (Escape, the window's close button) gives Cancel for
    // Yes/No/Cancel, No for Yes/No and Ok for messages.
    static PromptAnswer answerFor(PromptKind kind, int result);

private:
    PromptAnswer run(PromptKind kind, const QString &text);

    QPointer<QWidget> mParent;
};

} // namespace tarvo
