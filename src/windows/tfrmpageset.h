#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QFont;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tarvo {

class IniFile;
struct PageInfo;
struct ReportFormat;

// The page setup dialog "页面设置": edits the sections PageInfo and
// ReportFormat of the configuration file and nothing else; the settings take
// effect at the next preview or print. Two pages, " 页面 " (orientation,
// margins, centring) and " 综合 " (ruling, fonts, sizes, row heights).
//
// Showing reads the file (a missing file leaves the defaults), OK writes
// every key in a fixed order (creating the file), Cancel writes nothing. The
// three size edits take only digits, "." and Backspace, and keep what was
// typed (12.5 is stored as typed; printing then uses the default size).
class TFrmPageSet : public QDialog
{
    Q_OBJECT
public:
    // Picks a font starting from the given one; nothing when cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont &initial)>;

    explicit TFrmPageSet(const QString &iniPath, QWidget *parent = nullptr);

    // Created, shown modally and destroyed; returns the dialog's result.
    static int execFor(const QString &iniPath, QWidget *parent);
    // The font dialog of the "改变" buttons (QFontDialog unless replaced,
    // as tests do). Process-wide; empty restores the standard dialog.
    static void setFontChooser(FontChooser chooser);

    // The controls from / into the settings (what showing and OK do).
    void load(const PageInfo &page, const ReportFormat &format);
    PageInfo pageInfo() const;
    ReportFormat reportFormat() const;

private:
    QWidget *buildPagePage();
    QWidget *buildGeneralPage();
    QLineEdit *sizeEdit(const char *name, QWidget *parent);
    void chooseFont(QLineEdit *nameEdit, QLineEdit *sizeEdit, int defaultSize);
    void BtnOKClick();

    QString mIniPath;
    QRadioButton *mRadioBtnZX = nullptr;
    QRadioButton *mRadioBtnHX = nullptr;
    QSpinBox *mRzSpinUp = nullptr;
    QSpinBox *mRzSpinDown = nullptr;
    QSpinBox *mRzSpinLeft = nullptr;
    QSpinBox *mRzSpinRight = nullptr;
    QSpinBox *mRzSpinHeader = nullptr;
    QSpinBox *mRzSpinFooter = nullptr;
    QCheckBox *mCheckBoxVA = nullptr;
    QCheckBox *mCheckBoxHA = nullptr;
    QCheckBox *mCheckBoxBorLine = nullptr;
    QCheckBox *mCheckBoxExtendPrint = nullptr;
    QSpinBox *mRzSpinLineTwips = nullptr;
    QLineEdit *mTxtCaptionFont = nullptr;
    QLineEdit *mTxtCaptionSize = nullptr;
    QLineEdit *mTxtHeadFont = nullptr;
    QLineEdit *mTxtHeadSize = nullptr;
    QLineEdit *mTxtContentFont = nullptr;
    QLineEdit *mTxtContentSize = nullptr;
    QSpinBox *mRzSpinRowHeight = nullptr;
    QSpinBox *mRzSpinContentHeight = nullptr;
    QPushButton *mBtnOK = nullptr;
    QPushButton *mBtnCancel = nullptr;
};

} // namespace tarvo
