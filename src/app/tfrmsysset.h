#pragma once

#include "platform/programfolder.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace tarvo {

class WinColorPicker;
class IniFile;
class TFrmChild;
struct Settings;

// The options dialog "选项": edits the sections System and Color of the
// configuration file. It reads the file when made; OK writes the file (all
// other lines of it are kept) and then updates the settings record; Cancel
// changes nothing. A file that cannot be read or written is reported by a
// message naming it, and OK then keeps the dialog open with nothing changed.
//
// The controls carry their fixed names (ChkBoxAutoSave, txttime, SpEdit,
// NxColorBL, BtnOK ...) as objectName.
class TFrmsysset : public QDialog
{
    Q_OBJECT
public:
    TFrmsysset(const ProgramFolder &folder, Settings &settings, QWidget *parent = nullptr);

    // OK ("确定(&O)"): writes and applies; true when done (the dialog is then
    // accepted).
    bool BtnOKClick();

    void accept() override;

private:
    void buildControls();
    void FormShow();
    void readFile(const IniFile &ini);
    void writeFile(IniFile &ini) const;
    void applyToSettings() const;
    void BtnOpenClick();
    void BtnPathClick();
    void BtnFontClick();

    ProgramFolder mFolder;
    Settings &mSettings;
    QTabWidget *mPages = nullptr;
    QCheckBox *mChkBoxAutoSave = nullptr;
    QLineEdit *mTxttime = nullptr;
    QCheckBox *mChkBoxHint = nullptr;
    QCheckBox *mChBotlb = nullptr;
    QCheckBox *mCbxRecalc = nullptr;
    QLineEdit *mTxtname = nullptr;
    QToolButton *mBtnOpen = nullptr;
    QLineEdit *mTxtPath = nullptr;
    QToolButton *mBtnPath = nullptr;
    QCheckBox *mChBxBak = nullptr;
    QLineEdit *mTxtFont = nullptr;
    QLineEdit *mTxtSize = nullptr;
    QLineEdit *mTxtFeedbackUrl = nullptr;
    QToolButton *mBtnFont = nullptr;
    QSpinBox *mSpEdit = nullptr;
    QCheckBox *mChBColor = nullptr;
    QCheckBox *mChBPrintMul = nullptr;
    QCheckBox *mChBPrintDeh = nullptr;
    WinColorPicker *mNxColorBL = nullptr;
    WinColorPicker *mNxColorSL = nullptr;
    WinColorPicker *mNxColorZJ = nullptr;
    WinColorPicker *mNxColorSUB = nullptr;
    WinColorPicker *mNxColorSUJ = nullptr;
    WinColorPicker *mNxColorSUN = nullptr;
    QPushButton *mBtnOK = nullptr;
    QPushButton *mBtnCancel = nullptr;
    // The library shown when the dialog opened, and whether the file named one.
    QString mDekShown;
    bool mDekInFile = false;
};

// What OK changes in the worksheet window in front: the grid font, and the
// default and title row heights of its grid and its print copy.
void applyGridSettings(TFrmChild &child, const Settings &settings);

} // namespace tarvo
