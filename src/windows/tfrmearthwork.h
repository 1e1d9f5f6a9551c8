#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvo {

// The earthwork calculator "土方计算": the volume of a foundation pit with
// sloped sides (rectangular or circular), its wet part and the dry rest, and
// the slope coefficient suggested for the depth, soil class and method. The
// results stay in the dialog; nothing is written to a worksheet. The
// arithmetic is earthwork::computeVolumes() and earthwork::suggestedSlope().
class TFrmEarthwork : public QDialog
{
    Q_OBJECT
public:
    static inline const QString kTooLargeMessage =
        QStringLiteral("输入的数值太大，无法计算土方体积，请检查输入的数值!");

    explicit TFrmEarthwork(QWidget *parent = nullptr);

protected:
    // Keystrokes in the depth field suggest the slope from the text as it was
    // before the keystroke.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPage();
    void suggestSlope(const QString &depthText);
    void RBtnClick();
    void BtnSumClick();
    void BtnClearClick();

    QLineEdit *mTxtWidth;
    QLineEdit *mTxtGDepth;
    QLineEdit *mTxtSDepth;
    QLineEdit *mTxtKLength;
    QLineEdit *mTxtKWith;
    QLineEdit *mTxtPI;
    QLineEdit *mTxtUp;
    QLineEdit *mTxtDown;
    QLineEdit *mTxtLeft;
    QLineEdit *mTxtRight;
    QComboBox *mCBoxType;
    QComboBox *mCBoxConst;
    QRadioButton *mRBtnPower;
    QRadioButton *mRBtnRound;
    QLineEdit *mTxtbulk;
    QLineEdit *mTxtSbulk;
    QLineEdit *mTxtGbulk;
    QPushButton *mBtnSum;
    QPushButton *mBtnClear;
};

} // namespace tarvo
