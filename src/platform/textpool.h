#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

namespace tarvo {

// Texts read from a file, each kept once while the file is read: a take-off
// sheet repeats its units, locations and item names thousands of times, and
// equal cells then share one string instead of each holding a copy. A
// decoded text is kept under a view of the pooled string itself, so the
// text handed in may be a passing buffer (a CSV field unquoted into the
// reader's scratch text); UTF-8 keys are views into the bytes being read,
// which must outlive the pool.
//
// Looking a text up costs a hash, so a column whose texts rarely repeat
// (formulas, quantities) stops being pooled after a trial; long texts are
// never pooled.
class TextPool
{
public:
    static constexpr qsizetype kLongestPooled = 32; // characters, or bytes of UTF-8

    // The pooled string for a text of the column that is already decoded.
    QString take(int column, QStringView text)
    {
        if (text.isEmpty())
            return QString();
        if (!worthPooling(column, text.size()))
            return text.toString();
        auto it = mDecoded.constFind(text);
        if (it != mDecoded.constEnd())
            return hit(column, it.value());
        QString made = text.toString();
        mDecoded.insert(QStringView(made), made);
        return made;
    }

    // The pooled string for UTF-8 bytes of the column; `decode` makes it
    // when the pool does not have it.
    template <typename Decode>
    QString take(int column, QByteArrayView utf8, Decode &&decode)
    {
        if (utf8.isEmpty())
            return QString();
        if (!worthPooling(column, utf8.size()))
            return decode(utf8);
        auto it = mEncoded.constFind(utf8);
        if (it != mEncoded.constEnd())
            return hit(column, it.value());
        QString made = decode(utf8);
        mEncoded.insert(utf8, made);
        return made;
    }

private:
    // A column is tried on its first kTrial texts and kept when at least one
    // in kMinHitShare of them was found in the pool.
    static constexpr int kTrial = 512;
    static constexpr int kMinHitShare = 4;

    struct ColumnTrial {
        int looked = 0;
        int found = 0;
    };

    bool worthPooling(int column, qsizetype size)
    {
        if (size > kLongestPooled || column < 0)
            return false;
        if (column >= mTrials.size())
            mTrials.resize(column + 1);
        ColumnTrial &t = mTrials[column];
        if (t.looked < kTrial) {
            ++t.looked;
            return true;
        }
        return t.found * kMinHitShare >= t.looked;
    }

    const QString &hit(int column, const QString &pooled)
    {
        ColumnTrial &t = mTrials[column];
        if (t.found < t.looked)
            ++t.found;
        return pooled;
    }

    QVector<ColumnTrial> mTrials;
    QHash<QStringView, QString> mDecoded;
    QHash<QByteArrayView, QString> mEncoded;
};

} // namespace tarvo
