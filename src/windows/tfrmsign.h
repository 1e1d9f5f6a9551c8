#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tarvo {

class TFrmChild;

// The symbol palette "符号": a 15 × 19 grid of symbols and a list of special
// ones (dashes, spaces, quotation marks). Choosing one makes it the current
// symbol; "插入(&I)" puts it into the worksheet window in front: appended to
// the open cell editor's text, or else replacing the current cell's text.
//
// A single-instance tool window kept above the program's other windows. It
// never takes the focus, so a cell editor open in the worksheet stays open
// while the user picks and inserts symbols with the mouse.
class TFrmSign : public QWidget
{
    Q_OBJECT
public:
    // `activeChild` answers the worksheet window in front (or nullptr) at the
    // moment of insertion.
    explicit TFrmSign(std::function<TFrmChild *()> activeChild, QWidget *parent = nullptr);

    const QString &currentSymbol() const { return mSymbol; }

private:
    QWidget *buildSymbolPage();
    QWidget *buildSpecialPage();
    void setCurrentSymbol(const QString &symbol);
    void BtnInsertClick();

    std::function<TFrmChild *()> mActiveChild;
    QString mSymbol;
    QTableWidget *mSGrid = nullptr;
    QListWidget *mLBxSpecial = nullptr;
    QLabel *mLblSymbol = nullptr;
    QPushButton *mBtnInsert = nullptr;
    QPushButton *mBtnClose = nullptr;
};

} // namespace tarvo
