#pragma once

#include "app/filechooser.h"

class QWidget;

namespace tarvo {

// The chooser of the running program: QFileDialog and QFontDialog. A filter
// "描述(*.Fac)|*.Fac" is shown as "描述(*.Fac)".
class DialogFileChooser : public FileChooser
{
public:
    explicit DialogFileChooser(QWidget *parent = nullptr) : mParent(parent) {}

    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    QString existingDirectory(const FileDialogRequest &request) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;

    // "a(*.x)|*.x|b(*.y)|*.y" → "a(*.x);;b(*.y)".
    static QString qtFilter(const QString &filter);

private:
    QWidget *mParent;
};

} // namespace tarvo
