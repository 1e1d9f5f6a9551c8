/*
 * Builds the piling calculator's single tab of input and result fields and keeps the results
 * current while the user types. The constructor makes every field through a lambda that parents it
 * to the page, tints the three result fields, lays out label and field pairs in a four-column grid
 * and installs the dialog as event filter on the five inputs. eventFilter maps each input to the
 * results that depend on it. recalc reads the diameter, the count and one length through the
 * piling helpers and writes the formatted volume.
 */
#include "windows/tfrmpeg.h"

#include "tools/piling.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvo {

TFrmPeg::TFrmPeg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmPeg"));
    setWindowTitle(QStringLiteral("桩"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    auto *page = new QWidget;
    const auto field = [page](const char *name) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    mTxtZc = field("TxtZc");
    mTxtZj = field("TxtZj");
    mTxtZksd = field("TxtZksd");
    mTxytZktt = field("TxytZktt");
    mTxtGs = field("TxtGs");
    // The count starts at one pile rather than empty.
    mTxtGs->setText(QStringLiteral("1"));
    mTxtFzl = field("TxtFzl");
    mTxtGzl = field("TxtGzl");
    mTxtTtl = field("TxtTtl");
    for (QLineEdit *result : {mTxtFzl, mTxtGzl, mTxtTtl}) {
        QPalette p = result->palette();
        // Result fields take the dialog's tooltip background colour to set them apart from the
        // inputs; nothing here makes them read-only.
        p.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
        result->setPalette(p);
    }

    auto *grid = new QGridLayout(page);
    // A label goes in grid column column*2 and its field in column*2+1, so column 1 puts the label
    // at 2 and the field at 3. A span of 3 stretches a column-0 field across columns 1 to 3, the
    // full width.
    const auto add = [grid, page](int row, int column, const QString &label, QLineEdit *edit, int span = 1) {
        auto *l = new QLabel(label, page);
        l->setBuddy(edit);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(edit, row, column * 2 + 1, 1, span);
    };
    add(0, 0, QStringLiteral("桩长(m)："), mTxtZc);
    add(0, 1, QStringLiteral("钻孔深度(m)："), mTxtZksd);
    add(1, 0, QStringLiteral("桩径(m)："), mTxtZj);
    add(1, 1, QStringLiteral("桩孔填土深度(m)："), mTxytZktt);
    add(2, 0, QStringLiteral("桩数(根)："), mTxtGs, 3);
    auto *rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // The rule spans all four grid columns and separates the inputs from the results.
    grid->addWidget(rule, 3, 0, 1, 4);
    add(4, 0, QStringLiteral("打桩方量(m3)："), mTxtFzl, 3);
    add(5, 0, QStringLiteral("灌注量(m3)："), mTxtGzl, 3);
    add(6, 0, QStringLiteral("填土方量(m3)："), mTxtTtl, 3);
    // A stretch on the empty row below the results takes up the spare height.
    grid->setRowStretch(7, 1);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(page, QStringLiteral("打桩计算"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    // Only the inputs are filtered, so typing into a result field triggers no recalculation.
    for (QLineEdit *input : {mTxtZc, mTxtZj, mTxtZksd, mTxytZktt, mTxtGs})
        input->installEventFilter(this);
    setFixedSize(370, 336);
}

bool TFrmPeg::eventFilter(QObject *watched, QEvent *event)
{
    // Reacting on key release means the field already holds the new text. Every other event passes
    // through unchanged.
    if (event->type() == QEvent::KeyRelease) {
        // Diameter and count enter all three volumes, so they refresh every result; each length
        // feeds only its own result.
        if (watched == mTxtZj || watched == mTxtGs) {
            recalc(mTxtGzl, mTxtZc);
            recalc(mTxtFzl, mTxtZksd);
            recalc(mTxtTtl, mTxytZktt);
        } else if (watched == mTxtZc) {
            recalc(mTxtGzl, mTxtZc);
        } else if (watched == mTxtZksd) {
            recalc(mTxtFzl, mTxtZksd);
        } else if (watched == mTxytZktt) {
            recalc(mTxtTtl, mTxytZktt);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmPeg::recalc(QLineEdit *result, QLineEdit *length)
{
    // The length argument chooses the volume: pile length for the placed volume, borehole depth
    // for the drilled volume, backfill depth for the backfill volume.
    const long double v = piling::volume(piling::readLength(mTxtZj->text()),
                                         piling::readLength(length->text()),
                                         piling::readCount(mTxtGs->text()));
    result->setText(piling::formatVolume(v));
}

} // namespace tarvo
