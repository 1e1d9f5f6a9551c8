/*
 * Tests ScriptedPrompter, which answers questions from a queue and gives its default once the
 * queue is empty, and the global Prompter::instance. Every call, message or question, is recorded
 * with its kind, answer and text. PrompterScope objects install a prompter and restore the
 * previous one when they end, so nested scopes unwind like a stack.
 */
#include "platform/prompter.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(ScriptedPrompter, AnswersQuestionsFromTheQueueAndRecordsEverything)
{
    ScriptedPrompter p(PromptAnswer::Yes);
    p.enqueue({PromptAnswer::No, PromptAnswer::Cancel, PromptAnswer::Cancel});

    // Messages take nothing from the queue and are recorded with Ok.
    p.information("已保存");
    EXPECT_EQ(p.askYesNoCancel("保存修改吗？"), PromptAnswer::No);
    p.plainMessage("程序发生导常,代码:001");
    // A Yes/No box has no Cancel button.
    EXPECT_EQ(p.askYesNo("删除吗？"), PromptAnswer::No);
    // The Yes/No question above used up the queued Cancel and reported No, so this question gets
    // the third answer.
    EXPECT_EQ(p.askYesNoCancel("再保存吗？"), PromptAnswer::Cancel);
    EXPECT_EQ(p.pendingAnswers(), 0);
    EXPECT_EQ(p.askYesNo("队列空了？"), PromptAnswer::Yes); // the default

    ASSERT_EQ(p.records().size(), 6);
    const PromptKind kinds[] = {PromptKind::Information, PromptKind::YesNoCancel, PromptKind::Plain,
                                PromptKind::YesNo, PromptKind::YesNoCancel, PromptKind::YesNo};
    const PromptAnswer answers[] = {PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok,
                                    PromptAnswer::No, PromptAnswer::Cancel, PromptAnswer::Yes};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.records()[i].kind, kinds[i]) << i;
        EXPECT_EQ(p.records()[i].answer, answers[i]) << i;
    }
    EXPECT_EQ(p.texts(), QStringList({"已保存", "保存修改吗？", "程序发生导常,代码:001", "删除吗？",
                                      "再保存吗？", "队列空了？"}));
    // clear empties the records as well as the texts read from them.
    p.clear();
    EXPECT_TRUE(p.records().isEmpty());
}

TEST(Prompter, ScopesInstallAndRestoreAndTheFallbackNeverConsents)
{
    Prompter &fallback = Prompter::instance();
    // With no scope installed, instance() is the fallback, which declines both kinds of question.
    EXPECT_EQ(fallback.askYesNo("覆盖吗？"), PromptAnswer::No);
    EXPECT_EQ(fallback.askYesNoCancel("保存吗？"), PromptAnswer::Cancel);

    ScriptedPrompter outer;
    ScriptedPrompter inner;
    {
        PrompterScope a(outer);
        EXPECT_EQ(&Prompter::instance(), &outer);
        {
            PrompterScope b(inner);
            Prompter::instance().information("里");
        }
        EXPECT_EQ(&Prompter::instance(), &outer);
        Prompter::instance().information("外");
    }
    EXPECT_EQ(&Prompter::instance(), &fallback);
    EXPECT_EQ(inner.texts(), QStringList{"里"});
    EXPECT_EQ(outer.texts(), QStringList{"外"});
}
