/*
 * Keeps the process-wide prompter in one pointer, with a logging fallback answering while that
 * pointer is null. PrompterScope saves what instance() returned and reinstalls it when destroyed.
 * ScriptedPrompter records every prompt and answers questions from its queue and then its default.
 */
#include "platform/prompter.h"

#include <QtDebug>

namespace tarvo {

namespace {

// Used while no prompter is installed (command-line use, early start-up):
// nothing may block, and a question must not be taken as consent.
class LogPrompter : public Prompter
{
public:
    void information(const QString &text) override { qWarning().noquote() << text; }
    void plainMessage(const QString &text) override { qWarning().noquote() << text; }
    PromptAnswer askYesNo(const QString &text) override
    {
        qWarning().noquote() << text << "-> 否";
        return PromptAnswer::No;
    }
    PromptAnswer askYesNoCancel(const QString &text) override
    {
        qWarning().noquote() << text << "-> 取消";
        return PromptAnswer::Cancel;
    }
};

LogPrompter gFallback;
Prompter *gInstalled = nullptr;

} // namespace

Prompter::~Prompter() = default;

Prompter &Prompter::instance()
{
    // A null pointer means nothing is installed, so the fallback answers.
    return gInstalled ? *gInstalled : gFallback;
}

void Prompter::setInstance(Prompter *prompter)
{
    gInstalled = prompter;
}

PrompterScope::PrompterScope(Prompter &prompter)
    : mPrevious(&Prompter::instance() == &gFallback ? nullptr : &Prompter::instance())
{
    Prompter::setInstance(&prompter);
}

PrompterScope::~PrompterScope()
{
    Prompter::setInstance(mPrevious);
}

ScriptedPrompter::ScriptedPrompter(PromptAnswer defaultAnswer)
    : mDefault(defaultAnswer)
{
}

void ScriptedPrompter::information(const QString &text)
{
    // Messages take nothing from the queue and are recorded with Ok.
    mRecords.append({PromptKind::Information, text, PromptAnswer::Ok});
}

void ScriptedPrompter::plainMessage(const QString &text)
{
    mRecords.append({PromptKind::Plain, text, PromptAnswer::Ok});
}

PromptAnswer ScriptedPrompter::askYesNo(const QString &text)
{
    return answer(PromptKind::YesNo, text);
}

PromptAnswer ScriptedPrompter::askYesNoCancel(const QString &text)
{
    return answer(PromptKind::YesNoCancel, text);
}

void ScriptedPrompter::enqueue(std::initializer_list<PromptAnswer> answers)
{
    for (PromptAnswer a : answers)
        mAnswers.enqueue(a);
}

PromptAnswer ScriptedPrompter::answer(PromptKind kind, const QString &text)
{
    // An empty queue falls back to mDefault, which setDefaultAnswer can change between questions.
    PromptAnswer a = mAnswers.isEmpty() ? mDefault : mAnswers.dequeue();
    if (a == PromptAnswer::Ok)
        a = PromptAnswer::Yes;
    if (kind == PromptKind::YesNo && a == PromptAnswer::Cancel)
        a = PromptAnswer::No;
    // The adjusted answer is the one recorded, so records() shows exactly what the caller
    // received.
    mRecords.append({kind, text, a});
    return a;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList list;
    for (const PromptRecord &r : mRecords)
        list.append(r.text);
    return list;
}

void ScriptedPrompter::clear()
{
    mRecords.clear();
    // Both the records and the pending answers are dropped; the default answer is kept.
    mAnswers.clear();
}

} // namespace tarvo
