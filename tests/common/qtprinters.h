/*
 * Puts PrintTo overloads in Qt's namespace, where gtest finds them by argument lookup. Failed
 * checks then print QString as quoted text, rectangles by their inclusive corners and colours as
 * #AARRGGBB.
 */
#pragma once

// Readable gtest output for the Qt values the tests compare.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.left() << ", " << r.top() << ")-(" << r.right() << ", " << r.bottom() << ")";
}
inline void PrintTo(const QColor &c, std::ostream *os)
{
    *os << c.name(QColor::HexArgb).toStdString();
}
QT_END_NAMESPACE
