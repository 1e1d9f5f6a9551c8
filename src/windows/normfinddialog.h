#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvo {

// The modeless find dialog of the norm tree: only the search text counts.
class NormFindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NormFindDialog(QWidget *parent = nullptr);

    QString findText() const;
    void setFindText(const QString &text);

signals:
    void findRequested(const QString &text);

private:
    QLineEdit *mTxtFind;
};

} // namespace tarvo
