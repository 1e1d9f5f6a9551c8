#pragma once

#include "platform/formpost.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tarvo {

// The feedback dialog "意见反馈": name (TxtName), e-mail (TxtEmail) and text
// (MemoIdea), sent with BtnSend "发送(&W)" as the form fields "Name",
// "Email" and "sMemo" by an HTTP POST to the configured address; BtnCancel
// "关闭(&C)" closes without sending. Fixed 442 x 435, made for each use.
//
// Sending checks the fields first (only the first fault is reported, and the
// focus goes to that field). While the answer is awaited the window stays
// responsive and BtnSend is disabled. Only a 2xx answer counts as sent: then
// the thanks are shown and the dialog closes. Any other outcome is reported
// with its likely cause and the dialog stays open with everything typed.
// Closing the dialog abandons a post that is under way.
class TFrmAdvice : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 442;
    static constexpr int kHeight = 435;

    static inline const QString kSentText = QStringLiteral("意见或建议提交成功，感谢您的支持!");

    // address: the setting System/FeedbackUrl.
    explicit TFrmAdvice(const QString &address, QWidget *parent = nullptr);

    void setTimeout(int milliseconds) { mTimeoutMs = milliseconds; }
    bool isSending() const { return mSender->isRunning(); }

    // "发送(&W)".
    void BtnSendClick();

    // The message for a post that did not go through.
    static QString failureText(const FormPostResult &result, int timeoutMs);

    void reject() override;

private:
    void buildControls();
    void sendFinished(const FormPostResult &result);

    QString mAddress;
    int mTimeoutMs = FormPost::kDefaultTimeoutMs;
    FormPost *mSender;
    QLineEdit *mTxtName = nullptr;
    QLineEdit *mTxtEmail = nullptr;
    QPlainTextEdit *mMemoIdea = nullptr;
    QPushButton *mBtnSend = nullptr;
    QLabel *mLblState = nullptr;
};

} // namespace tarvo
