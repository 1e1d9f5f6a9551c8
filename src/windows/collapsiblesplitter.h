#pragma once

#include <QSplitter>

namespace tarvo {

// A two-pane splitter whose bar carries a button that collapses the left pane
// to width 0 and restores it to its last width.
class CollapsibleSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit CollapsibleSplitter(QWidget *parent = nullptr);

    bool leftCollapsed() const;
    // Collapses or restores the left pane; returns true when it is now open.
    bool toggleLeft();
    void collapseLeft();
    void restoreLeft();
    void setRestoreWidth(int width) { mRestoreWidth = width; }

signals:
    void leftToggled(bool open);

protected:
    QSplitterHandle *createHandle() override;

private:
    int mRestoreWidth = 215;
};

} // namespace tarvo
