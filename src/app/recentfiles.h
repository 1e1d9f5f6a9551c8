#pragma once

#include <QString>
#include <QStringList>

namespace tarvo {

class IniFile;

// The recent-file list: at most ten paths, most recent first. In the 文件
// menu entry k (1..9) reads "k path" and the tenth "0 path"; in the
// configuration file the list lives in section File, keys File0 (most
// recent) to File9.
class RecentFiles
{
public:
    static constexpr int kMaxEntries = 10;
    static inline const QString kSection = QStringLiteral("File");

    const QStringList &paths() const { return mPaths; }
    int size() const { return int(mPaths.size()); }

    // Puts path at the top: an entry with exactly this path moves there and
    // the others keep their order; otherwise a new entry is added and, with
    // the list full, the oldest one drops out.
    void add(const QString &path);

    // The menu caption of position index (0-based): "1 path" ... "9 path", "0 path".
    QString caption(int index) const;
    // The path of a caption: the caption without its digit and blank.
    static QString pathOfCaption(const QString &caption);

    // Reads File0..File9 of section File; empty values are skipped. Replaces
    // the list.
    void load(const IniFile &ini);
    // Writes the entries in list order to File0, File1, ...; keys beyond the
    // list's length are left as they are, and an empty list writes nothing.
    void store(IniFile &ini) const;

private:
    QStringList mPaths;
};

} // namespace tarvo
