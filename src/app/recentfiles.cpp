#include "app/recentfiles.h"

#include "platform/inifile.h"

namespace tarvo {

namespace {

QString keyName(int index)
{
    return QStringLiteral("File%1").arg(index);
}

} // namespace

void RecentFiles::add(const QString &path)
{
    // Exact comparison: another spelling of the same file is another entry,
    // as the window captions compare it the same way.
    const int existing = int(mPaths.indexOf(path));
    if (existing >= 0) {
        mPaths.move(existing, 0);
        return;
    }
    if (mPaths.size() >= kMaxEntries)
        mPaths.removeLast();
    mPaths.prepend(path);
}

QString RecentFiles::caption(int index) const
{
    if (index < 0 || index >= mPaths.size())
        return QString();
    return QStringLiteral("%1 %2").arg((index + 1) % 10).arg(mPaths.at(index));
}

QString RecentFiles::pathOfCaption(const QString &caption)
{
    return caption.mid(2);
}

void RecentFiles::load(const IniFile &ini)
{
    mPaths.clear();
    for (int k = 0; k < kMaxEntries; ++k) {
        const QString path = ini.value(kSection, keyName(k));
        if (!path.isEmpty())
            mPaths.append(path);
    }
}

void RecentFiles::store(IniFile &ini) const
{
    for (int k = 0; k < mPaths.size(); ++k)
        ini.setValue(kSection, keyName(k), mPaths.at(k));
}

} // namespace tarvo
