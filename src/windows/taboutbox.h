#pragma once

#include <QDialog>

namespace tarvo {

// The about box: a fixed 419 x 291 modal dialog with the program picture
// (ProgramIcon), the product name (ProductName), the read-only product
// information (MemoInfo under "产品信息："), a legal notice (Copyright) and
// OKButton "关闭(&C)". Made for each use.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 419;
    static constexpr int kHeight = 291;
    static inline const QString kVersion = QStringLiteral("V2.25");

    explicit TAboutBox(QWidget *parent = nullptr);

private:
    void FormCreate();
};

} // namespace tarvo
