#pragma once

#include "windows/summarycontext.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tarvo {

// The formula affix dialog "公式前后添加内容": text to put before and after the
// formulas of the selected rows, optionally bracketing the formula first.
// "确定" applies it to the selection of the worksheet in front (none:
// nothing) and closes with OK; "取消" closes without change.
class TFrmAddExp : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAddExp(const SummaryContext &context, QWidget *parent = nullptr);

    void BtnOKClick();

private:
    void followCheckBox(QCheckBox *box, QLineEdit *edit);

    SummaryContext mContext;
    QCheckBox *mCheckBoxLeft;
    QLineEdit *mTxtLeft;
    QCheckBox *mCheckBoxRight;
    QLineEdit *mTxtRight;
    QCheckBox *mCheckBoxSign;
};

} // namespace tarvo
