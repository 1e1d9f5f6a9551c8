/*
 * Builds the feedback dialog and posts its fields through FormPost without blocking the window.
 * buildControls places a white header band over the name, e-mail and text fields. BtnSendClick
 * checks the fields in order, disables sending and starts the post. FormPost::finished leads to
 * sendFinished, which enables sending again and then either thanks the user and accepts, or shows
 * failureText and stays open. reject aborts any post under way before closing, and isSending
 * blocks a second send while one is running.
 */
#include "windows/tfrmadvice.h"

#include "platform/prompter.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo {

namespace {

// The header picture: a letter.
QPixmap letterPicture()
{
    // Drawn in code on a transparent 48 x 40 pixmap, so no image file is needed. The rectangle
    // spans x 4 to 44, and the V from its top corners to (24, 22) meets at its middle to form the
    // flap.
    QPixmap pixmap(48, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1d, 0x4e, 0x89), 2));
    p.setBrush(QColor(0xf4, 0xd0, 0x3f));
    const QRectF body(4, 6, 40, 28);
    p.drawRect(body);
    p.drawPolyline(QPolygonF({body.topLeft(), QPointF(24, 22), body.topRight()}));
    return pixmap;
}

QWidget *headerBand(QWidget *parent)
{
    auto *band = new QFrame(parent);
    band->setObjectName(QStringLiteral("Panel1"));
    // Without autoFillBackground the Window colour of the palette is not painted, and the band
    // would not show white.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(palette);
    auto *picture = new QLabel(band);
    picture->setPixmap(letterPicture());
    auto *text = new QLabel(QStringLiteral("如果您有什么建议或意见，请在此提交，我们将积极考虑和回复。"), band);
    text->setWordWrap(true);
    auto *layout = new QHBoxLayout(band);
    layout->addWidget(picture);
    // Stretch 1 gives the spare width to the text, so it wraps beside the picture instead of
    // widening the band.
    layout->addWidget(text, 1);
    return band;
}

} // namespace

// mSender is parented to the dialog, so it is deleted together with the dialog.
TFrmAdvice::TFrmAdvice(const QString &address, QWidget *parent)
    : QDialog(parent)
    , mAddress(address)
    , mSender(new FormPost(this))
{
    setObjectName(QStringLiteral("FrmAdvice"));
    setWindowTitle(QStringLiteral("意见反馈"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    // Fixed only after buildControls, so the layout already holds every widget when the size is
    // locked.
    setFixedSize(kWidth, kHeight);
    connect(mSender, &FormPost::finished, this, &TFrmAdvice::sendFinished);
}

void TFrmAdvice::buildControls()
{
    mTxtName = new QLineEdit(this);
    mTxtName->setObjectName(QStringLiteral("TxtName"));
    mTxtEmail = new QLineEdit(this);
    mTxtEmail->setObjectName(QStringLiteral("TxtEmail"));
    mMemoIdea = new QPlainTextEdit(this);
    mMemoIdea->setObjectName(QStringLiteral("MemoIdea"));
    // A scroll bar that is always shown keeps the text width from jumping once the text grows past
    // the visible lines.
    mMemoIdea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette tip = mMemoIdea->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    mMemoIdea->setPalette(tip);
    // Tab moves the focus on instead of inserting a tab character, so the keyboard can still reach
    // the buttons.
    mMemoIdea->setTabChangesFocus(true);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("姓名："), this), 0, 0);
    fields->addWidget(mTxtName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Email："), this), 1, 0);
    fields->addWidget(mTxtEmail, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("意见或建议："), this), 2, 0, Qt::AlignTop);
    fields->addWidget(mMemoIdea, 2, 1);
    // Row 2 holds the memo, and its stretch gives the memo all the spare height.
    fields->setRowStretch(2, 1);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    mLblState = new QLabel(this);
    mLblState->setObjectName(QStringLiteral("LblState"));
    mBtnSend = new QPushButton(QStringLiteral("发送(&W)"), this);
    mBtnSend->setObjectName(QStringLiteral("BtnSend"));
    // With autoDefault off on both buttons, Enter in a field presses neither Send nor Close.
    mBtnSend->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("关闭(&C)"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setAutoDefault(false);
    connect(mBtnSend, &QPushButton::clicked, this, &TFrmAdvice::BtnSendClick);
    // Connected to the overridden reject, so closing by this button also aborts a post under way.
    connect(cancel, &QPushButton::clicked, this, &TFrmAdvice::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mLblState, 1);
    buttons->addWidget(mBtnSend);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    // Zero outer margins and spacing let the header band and the rule span the full width; the
    // body sets its own margins below.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headerBand(this));
    layout->addWidget(rule);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 12);
    body->addLayout(fields, 1);
    body->addSpacing(8);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
}

void TFrmAdvice::BtnSendClick()
{
    // Ignored while a post runs. The button is disabled during that time, so this guards direct
    // calls.
    if (isSending())
        return;
    Prompter &prompt = Prompter::instance();
    const QString email = mTxtEmail->text();
    // The checks run in order: empty name, empty e-mail, e-mail without '@', empty memo. The first
    // failure shows a message, focuses its field and returns. Fields are judged after trimming but
    // sent untrimmed, so a name of "  " is refused.
    if (mTxtName->text().trimmed().isEmpty()) {
        prompt.information(QStringLiteral("\"姓名\"不能为空，请重新输入？"));
        mTxtName->setFocus();
        return;
    }
    if (email.trimmed().isEmpty()) {
        prompt.information(QStringLiteral("\"Email\"不能为空，请重新输入？"));
        mTxtEmail->setFocus();
        return;
    }
    // Only the presence of '@' is checked, so "a@" passes.
    if (!email.contains(QLatin1Char('@'))) {
        prompt.information(QStringLiteral("您输入的\"Email\"无效，请重新输入？"));
        mTxtEmail->setFocus();
        return;
    }
    if (mMemoIdea->toPlainText().trimmed().isEmpty()) {
        prompt.information(QStringLiteral("意见或建议\"不能为空，请重新输入？"));
        mMemoIdea->setFocus();
        return;
    }

    // A browser submits a text area's line breaks as CR LF.
    QString memo = mMemoIdea->toPlainText();
    // A memo "a\nb" is sent as "a\r\nb".
    memo.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const FormFields fields = {
        {QStringLiteral("Name"), mTxtName->text()},
        {QStringLiteral("Email"), email},
        {QStringLiteral("sMemo"), memo},
    };
    // Stays disabled until sendFinished runs, whatever the outcome.
    mBtnSend->setEnabled(false);
    mLblState->setText(QStringLiteral("正在发送，请稍候……"));
    // Returns at once; the result arrives later through FormPost::finished.
    mSender->send(mAddress, fields, mTimeoutMs);
}

void TFrmAdvice::sendFinished(const FormPostResult &result)
{
    // The button and status text are reset before any message, for success and failure alike.
    mBtnSend->setEnabled(true);
    mLblState->clear();
    if (result.ok()) {
        Prompter::instance().information(kSentText);
        accept();
        return;
    }
    // On failure the dialog stays open, and all typed text is kept for a retry.
    Prompter::instance().information(failureText(result, mTimeoutMs));
}

// Static, and it depends only on its arguments, so it can be called without a dialog.
QString TFrmAdvice::failureText(const FormPostResult &result, int timeoutMs)
{
    using O = FormPostResult::Outcome;
    switch (result.outcome) {
    case O::NoAddress:
        return QStringLiteral("意见或建议没有发送：还没有设置意见反馈网址。\r"
                              "请在\"选项\"的\"意见反馈\"页填写网址后再发送，您填写的内容仍保留在窗口中。");
    case O::BadAddress:
        return QStringLiteral("意见或建议没有发送：意见反馈网址\"%1\"无效，只能使用http或https网址。\r"
                              "请在\"选项\"的\"意见反馈\"页修改后再发送。")
            .arg(result.detail);
    case O::NoConnection:
        return QStringLiteral("意见或建议发送失败：无法连接到意见反馈服务器（%1）。\r"
                              "请检查网络连接后重试。")
            .arg(result.detail);
    case O::Timeout:
        return QStringLiteral("意见或建议发送失败：意见反馈服务器在%1秒内没有响应。\r"
                              "可能是网络连接中断或服务器暂时无法访问，请稍后重试。")
            .arg(std::max(1, (timeoutMs + 999) / 1000));
    case O::ServerError:
        return QStringLiteral("意见或建议发送失败：意见反馈服务器没有接受提交（服务器回答 %1）。\r"
                              "请稍后重试。")
            .arg(result.httpStatus);
    // Sent has no failure text and returns an empty string.
    case O::Sent:
        break;
    }
    return QString();
}

void TFrmAdvice::reject()
{
    // The post is abandoned before the base class closes, so no finished result reaches a closed
    // dialog.
    mSender->abort();
    QDialog::reject();
}

} // namespace tarvo
