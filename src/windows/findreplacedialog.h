#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tarvo {

// The non-modal find dialog (FindDialogText) or replace dialog
// (ReplaceDialogText). It only reports its buttons; whoever owns it runs
// them on the worksheet that is active at that moment. Letter case, whole
// words and direction are not offered: the search has one fixed order.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Find, Replace };
    explicit FindReplaceDialog(Mode mode, QWidget *parent = nullptr);

    QString findText() const;
    void setFindText(const QString &text);
    QString replaceText() const;

signals:
    void findNextRequested(const QString &text);
    void replaceRequested(const QString &text, const QString &replacement);
    void replaceAllRequested(const QString &text, const QString &replacement);

private:
    QLineEdit *mFind;
    QLineEdit *mReplace = nullptr;
};

} // namespace tarvo
