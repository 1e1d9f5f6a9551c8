#pragma once

#include <QStyledItemDelegate>

namespace tarvo {

// Draws the items of the insertion pop-up's lists: alternating tooltip-yellow
// and white rows with an orange rule under each, navy with white text when
// selected, text 2 pixels in from the left and 3 down from the top. Every
// item is 18 pixels high.
class PopupItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kItemHeight = 18;
    static inline const QColor kRuleColor{220, 142, 14};
    static inline const QColor kSelectedColor{0, 0, 128}; // navy

    using QStyledItemDelegate::QStyledItemDelegate;

    // The fill of an unselected item: the tooltip background for even rows
    // (counting from 0), white for odd ones.
    static QColor rowBackground(int row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace tarvo
