#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvo {

// The piling calculator "桩": drilled, placed and backfilled volumes of bored
// piles from the diameter and the pile count. There is no compute button: a
// key released in an input field recalculates the results that depend on it
// (piling::volume(), shown with at most three decimals). Nothing is written
// to a worksheet.
class TFrmPeg : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPeg(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One result: its field and the length field it multiplies.
    void recalc(QLineEdit *result, QLineEdit *length);

    QLineEdit *mTxtZc;    // pile length
    QLineEdit *mTxtZj;    // diameter
    QLineEdit *mTxtZksd;  // borehole depth
    QLineEdit *mTxytZktt; // backfill depth
    QLineEdit *mTxtGs;    // pile count
    QLineEdit *mTxtFzl;   // drilled volume
    QLineEdit *mTxtGzl;   // placed concrete
    QLineEdit *mTxtTtl;   // backfill
};

} // namespace tarvo
