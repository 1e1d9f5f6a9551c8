/*
 * Paints each row of the pop-up lists itself instead of through the style: a filled background, a
 * rule along the bottom edge and one line of top-left text, then the style's focus frame on the
 * selected, focused row. sizeHint keeps the base width but fixes the height.
 */
#include "windows/popupitemdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace tarvo {

namespace {
constexpr QPoint kTextOffset(2, 3);
}

QColor PopupItemDelegate::rowBackground(int row)
{
    // Row 0 gets the tooltip colour, row 1 white, row 2 the tooltip colour again.
    return row % 2 ? QColor(Qt::white) : QToolTip::palette().color(QPalette::ToolTipBase);
}

void PopupItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QRect rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(rect, selected ? kSelectedColor : rowBackground(index.row()));
    painter->setPen(kRuleColor);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setFont(option.font);
    painter->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->drawText(rect.adjusted(kTextOffset.x(), kTextOffset.y(), 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
    // Drawn after restore, so the frame starts from the painter's saved state. Only the base
    // QStyleOption part of option is copied, and the navy backgroundColor tells the style what the
    // frame is drawn against.
    if (selected && (option.state & QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = kSelectedColor;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

QSize PopupItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
}

} // namespace tarvo
