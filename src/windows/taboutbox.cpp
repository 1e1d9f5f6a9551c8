#include "windows/taboutbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo {

namespace {

// The program picture: a ruled take-off sheet with a measured house, the
// same motif as the splash window.
QPixmap programPicture()
{
    // A 72-pixel square, transparent outside a rounded 68-pixel tile inset by 2 pixels.
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x4e, 0x89));
    p.drawRoundedRect(QRectF(2, 2, 68, 68), 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // Faint ruling every 10 pixels, at y = 14, 24 and so on up to 64.
    for (int y = 14; y < 70; y += 10)
        p.drawLine(QPointF(6, y), QPointF(66, y));
    QPainterPath house;
    // The path is left open at the bottom, so walls and roof are drawn without a floor; the white
    // line at y 63 stands beneath them.
    house.moveTo(18, 56);
    house.lineTo(18, 32);
    house.lineTo(36, 18);
    house.lineTo(54, 32);
    house.lineTo(54, 56);
    p.setPen(QPen(QColor(0xf4, 0xd0, 0x3f), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(house);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(18, 63), QPointF(54, 63));
    return pixmap;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setModal(true);
    // Drops the context-help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(programPicture());
    icon->setAccessibleName(QStringLiteral("Tarvo工程量计算稿"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *name = new QLabel(this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    auto *infoHeading = new QLabel(QStringLiteral("产品信息："), this);
    infoHeading->setObjectName(QStringLiteral("Version"));
    auto *info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("MemoInfo"));
    info->setReadOnly(true);

    auto *notice = new QLabel(QStringLiteral("警告：本计算机程序受著作权法和国际条约保护。\n"
                                             "未经授权擅自复制或传播本程序的全部或部分，\n"
                                             "将依法承担民事责任，构成犯罪的，依法追究刑事责任。"),
                              this);
    notice->setObjectName(QStringLiteral("Copyright"));
    auto *ok = new QPushButton(QStringLiteral("关闭(&C)"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button it is pressed by Enter; Esc rejects the dialog as in any QDialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *right = new QVBoxLayout;
    right->addWidget(name);
    right->addWidget(infoHeading);
    right->addWidget(info, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(notice, 1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // The size is fixed, so the layout cannot grow the dialog.
    setFixedSize(kWidth, kHeight);
    FormCreate();
}

void TAboutBox::FormCreate()
{
    setWindowTitle(QStringLiteral("关于 Tarvo工程量计算稿"));
    // findChild depends on the object names set in the constructor, which must run first; renaming
    // ProductName or MemoInfo leaves a null pointer here.
    findChild<QLabel *>(QStringLiteral("ProductName"))->setText(QStringLiteral("Tarvo工程量计算稿 ") + kVersion);
    auto *info = findChild<QPlainTextEdit *>(QStringLiteral("MemoInfo"));
    info->setPlainText(QStringLiteral("\n软件版本：") + kVersion);
}

} // namespace tarvo
