#pragma once

#include "platform/cellstyle.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tarvo {

class ColorPicker;
class TFrmChild;

// The cell format dialog "单元格格式": font, style, underline, colours,
// alignment, wrapping and lock. It starts from the values of one cell and
// returns the format to apply (format()); it changes no cell itself.
//
// The preview label LblFont carries the working font: its name, size, colour
// and style are what OK applies. The font list only changes the preview when
// the user picks a font, so a cell font that is not installed is kept as it is.
class TFrmFormat : public QDialog
{
    Q_OBJECT
public:
    // `start`: the current cell's values with defaults filled in
    // (cellformat::startValues()).
    explicit TFrmFormat(const CellStyle &start, QWidget *parent = nullptr);

    // What OK applies to the selection. Alignment Default leaves a cell's own.
    CellStyle format() const;

    // Modal run on the worksheet window's current cell; on OK the format is
    // applied to the whole selection. Returns the dialog's result.
    static int execFor(TFrmChild &child);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildFontPage();
    QWidget *buildGeneralPage();
    void fillFrom(const CellStyle &start);
    void updateFontPreview();
    void updateLayoutPreview();
    void CBoxFormChange(int index);
    void CBoxLineChange(int index);
    void CBoxSizeChange(int index);
    void CkBoxStdFontClick();

    CellStyle mWork; // the preview's font and the dialog's other values
    QFontComboBox *mNxFontBox = nullptr;
    QComboBox *mCBoxForm = nullptr;
    QComboBox *mCBoxSize = nullptr;
    QComboBox *mCBoxLine = nullptr;
    ColorPicker *mNxColor = nullptr;
    QCheckBox *mCkBoxStdFont = nullptr;
    QLabel *mLblFont = nullptr;
    QComboBox *mCBoxLevel = nullptr;
    QComboBox *mCBoxUpr = nullptr;
    ColorPicker *mNxBjColor = nullptr;
    QCheckBox *mCkBoxWrap = nullptr;
    QCheckBox *mCkBoxLock = nullptr;
    QFrame *mSpColor = nullptr;
    QLabel *mLblFontSet = nullptr;
    QPushButton *mBtnOk = nullptr;
    QPushButton *mBtnClose = nullptr;
};

} // namespace tarvo
