#include "formula/nametable.h"

namespace tarvo {

namespace {

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isNameChar(char16_t c) { return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

} // namespace

// FNV-1a: names are short, and a plain hash beats a seeded general one here.
std::uint32_t NameTable::hashOf(QStringView name)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : name) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

void NameTable::assign(const QStringList &names)
{
    mLowered.clear();
    mPositions.clear();
    mSlots.clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (name.isEmpty() || !(isLetter(name.front().unicode()) || name.front() == u'_'))
            continue;
        QString lowered = name;
        bool spellable = true;
        for (QChar &c : lowered) {
            const char16_t u = c.unicode();
            if (!isNameChar(u)) {
                spellable = false;
                break;
            }
            if (u >= u'A' && u <= u'Z')
                c = QChar(char16_t(u + 32));
        }
        if (spellable) {
            mLowered.append(lowered);
            mPositions.push_back(int(i));
        }
    }
    if (mLowered.isEmpty())
        return;

    std::size_t size = 8;
    while (size < std::size_t(mLowered.size()) * 2)
        size *= 2;
    mSlots.assign(size, Slot{});
    for (int entry = 0; entry < int(mLowered.size()); ++entry) {
        const std::uint32_t h = hashOf(mLowered.at(entry));
        for (std::size_t s = h & (size - 1);; s = (s + 1) & (size - 1)) {
            Slot &slot = mSlots[s];
            if (slot.entry < 0) {
                slot = {h, entry};
                break;
            }
            if (slot.hash == h && mLowered.at(slot.entry) == mLowered.at(entry))
                break; // an earlier position keeps the name
        }
    }
}

int NameTable::position(QStringView loweredName) const
{
    if (mSlots.empty())
        return -1;
    const std::size_t mask = mSlots.size() - 1;
    const std::uint32_t h = hashOf(loweredName);
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const Slot &slot = mSlots[s];
        if (slot.entry < 0)
            return -1;
        if (slot.hash == h && QStringView(mLowered.at(slot.entry)) == loweredName)
            return mPositions[std::size_t(slot.entry)];
    }
}

} // namespace tarvo
