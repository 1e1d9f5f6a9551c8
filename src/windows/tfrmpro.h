#pragma once

#include "windows/summarycontext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace tarvo {

// The project properties dialog "工程属性": the document-info record, the
// shown (and printed) columns and the number format of the worksheet in
// front. Filled when made; "确定(&O)" applies everything to the worksheet
// then in front (see ProjectProperties::apply) and closes; "取消(&C)" closes
// without change.
class TFrmPro : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPro(const SummaryContext &context, QWidget *parent = nullptr);

    void BtnOKClick();

private:
    SummaryContext mContext;
    QLineEdit *mTxtName;
    QLineEdit *mTxtJsdw;
    QLineEdit *mTxtBzr;
    QLineEdit *mTxtCaption;
    QListWidget *mCheckListBox1;
    QComboBox *mComboBox1;
    QCheckBox *mCheckBox1;
    QCheckBox *mCheckBox2;
    QCheckBox *mCheckBox3;
};

} // namespace tarvo
