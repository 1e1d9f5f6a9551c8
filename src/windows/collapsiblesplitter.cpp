/*
 * CollapsibleSplitter gives each splitter handle a narrow button that calls toggleLeft.
 * collapseLeft and restoreLeft move width between the first and last pane and emit leftToggled,
 * which flips the button's arrow. mRestoreWidth holds the width to restore, 215 until it is set or
 * a collapse records the current width.
 */
#include "windows/collapsiblesplitter.h"

#include <QSplitterHandle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvo {

namespace {

class CollapseHandle : public QSplitterHandle
{
public:
    CollapseHandle(Qt::Orientation orientation, CollapsibleSplitter *parent)
        : QSplitterHandle(orientation, parent)
    {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("RzSplitter1Collapse"));
        button->setAccessibleName(QStringLiteral("定额库"));
        button->setAutoRaise(true);
        button->setArrowType(Qt::LeftArrow);
        button->setFixedSize(7, 36);
        button->setFocusPolicy(Qt::NoFocus);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        layout->addWidget(button);
        layout->addStretch();
        // The button only forwards to the splitter, which owns the collapse state.
        QObject::connect(button, &QToolButton::clicked, parent, [parent] { parent->toggleLeft(); });
        QObject::connect(parent, &CollapsibleSplitter::leftToggled, button, [button](bool open) {
            button->setArrowType(open ? Qt::LeftArrow : Qt::RightArrow);
        });
    }
};

} // namespace

CollapsibleSplitter::CollapsibleSplitter(QWidget *parent) : QSplitter(Qt::Horizontal, parent)
{
    setHandleWidth(7);
    setChildrenCollapsible(true);
}

QSplitterHandle *CollapsibleSplitter::createHandle()
{
    return new CollapseHandle(orientation(), this);
}

bool CollapsibleSplitter::leftCollapsed() const
{
    const QList<int> s = sizes();
    // A splitter with no panes counts as collapsed.
    return s.isEmpty() || s.first() == 0;
}

void CollapsibleSplitter::collapseLeft()
{
    const QList<int> s = sizes();
    if (s.size() < 2)
        return;
    // Only a nonzero width is recorded, so collapsing twice keeps the width seen before the first
    // collapse.
    if (s.first() > 0)
        mRestoreWidth = s.first();
    // The left width goes to the right pane: sizes {215, 800} become {0, 1015}.
    setSizes({0, s.first() + s.last()});
    emit leftToggled(false);
}

void CollapsibleSplitter::restoreLeft()
{
    const QList<int> s = sizes();
    if (s.size() < 2)
        return;
    // The total is at least mRestoreWidth + 1, so the right pane keeps a pixel: {0, 100} with 215
    // to restore gives total 216 and sizes {215, 1}.
    const int total = std::max(s.first() + s.last(), mRestoreWidth + 1);
    setSizes({mRestoreWidth, total - mRestoreWidth});
    emit leftToggled(true);
}

bool CollapsibleSplitter::toggleLeft()
{
    if (leftCollapsed())
        restoreLeft();
    else
        collapseLeft();
    // Read back from sizes() instead of assumed from the branch taken.
    return !leftCollapsed();
}

} // namespace tarvo
