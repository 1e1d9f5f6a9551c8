#pragma once

#include <QQueue>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>

namespace tarvo {

// What a prompt shows and which buttons it offers.
enum class PromptKind {
    Information, // caption "提示", information icon, OK
    Plain,       // plain box: program name as caption, no icon, OK
    YesNo,       // caption "提示", information icon, Yes and No
    YesNoCancel, // caption "提示", information icon, Yes, No and Cancel
};

enum class PromptAnswer { Ok, Yes, No, Cancel };

// The one way code tells the user something or asks a question. Windows
// install the message-box implementation; tests install ScriptedPrompter;
// code that has no window at hand asks Prompter::instance().
//
// Texts are passed as they are to be shown; a lone "\r" counts as a line break.
class Prompter
{
public:
    virtual ~Prompter();

    virtual void information(const QString &text) = 0;
    virtual void plainMessage(const QString &text) = 0;
    // Returns Yes or No.
    virtual PromptAnswer askYesNo(const QString &text) = 0;
    // Returns Yes, No or Cancel.
    virtual PromptAnswer askYesNoCancel(const QString &text) = 0;

    // The installed prompter. Until one is installed, a fallback writes every
    // text to the warning log and answers No to Yes/No and Cancel to
    // Yes/No/Cancel questions, the answers that change nothing.
    static Prompter &instance();
    // Installs prompter (not owned; it must outlive its installation);
    // nullptr restores the fallback.
    static void setInstance(Prompter *prompter);
};

// Installs a prompter for the lifetime of the scope and restores the previous one.
class PrompterScope
{
public:
    explicit PrompterScope(Prompter &prompter);
    ~PrompterScope();
    PrompterScope(const PrompterScope &) = delete;
    PrompterScope &operator=(const PrompterScope &) = delete;

private:
    Prompter *mPrevious;
};

struct PromptRecord {
    PromptKind kind;
    QString text;
    PromptAnswer answer; // Ok for messages
};

// A prompter for tests: records every text with its kind and the answer given,
// and answers questions from a queue of scripted answers, then with the
// default answer. Messages take no answer from the queue. Never blocks.
// A Cancel given to a Yes/No question answers No (such a box has no Cancel);
// an Ok given to a question answers Yes.
class ScriptedPrompter : public Prompter
{
public:
    explicit ScriptedPrompter(PromptAnswer defaultAnswer = PromptAnswer::No);

    void information(const QString &text) override;
    void plainMessage(const QString &text) override;
    PromptAnswer askYesNo(const QString &text) override;
    PromptAnswer askYesNoCancel(const QString &text) override;

    void enqueue(PromptAnswer answer) { mAnswers.enqueue(answer); }
    void enqueue(std::initializer_list<PromptAnswer> answers);
    int pendingAnswers() const { return int(mAnswers.size()); }
    void setDefaultAnswer(PromptAnswer answer) { mDefault = answer; }

    const QVector<PromptRecord> &records() const { return mRecords; }
    // The texts in the order they were shown or asked.
    QStringList texts() const;
    void clear();

private:
    PromptAnswer answer(PromptKind kind, const QString &text);

    QQueue<PromptAnswer> mAnswers;
    PromptAnswer mDefault;
    QVector<PromptRecord> mRecords;
};

} // namespace tarvo
