/*
 * Maps case-folded ASCII names to their first position in a list, using an open-addressed hash
 * table of positions. assign() rebuilds the table from the list, and position() probes it;
 * position() returns -1 until assign() has been given a non-empty list.
 */
#include "formula/nametable.h"

namespace tarvo {

namespace {

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isNameChar(char16_t c) { return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }
// Only A to Z are folded; any other character compares exactly.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool spellable(QStringView name)
{
    if (name.isEmpty() || !(isLetter(name.front().unicode()) || name.front() == u'_'))
        return false;
    for (QChar c : name) {
        if (!isNameChar(c.unicode()))
            return false;
    }
    return true;
}

// Texts of different lengths never match, so the loop can index both texts in step.
bool sameFolded(QStringView stored, QStringView name)
{
    if (stored.size() != name.size())
        return false;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (lower(stored.at(i).unicode()) != lower(name.at(i).unicode()))
            return false;
    }
    return true;
}

} // namespace

bool NameTable::isSpellable(QStringView name)
{
    return spellable(name);
}

// FNV-1a over the lowered characters: names are short, and a plain hash
// beats a seeded general one here. No lowered copies are made, so a table of
// a thousand names builds without allocating a string.
std::uint32_t NameTable::hashOf(QStringView name)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : name) {
        h ^= lower(c.unicode());
        h *= 16777619u;
    }
    return h;
}

void NameTable::assign(const QStringList &names)
{
    mNames = names;
    mSlots.clear();
    if (names.isEmpty())
        return;
    // The size is the smallest power of two that is at least 8 and at least twice the name count.
    // For example, 3 names give 8 slots and 5 names give 16. At least half the slots therefore
    // stay empty, which ends every probe.
    std::size_t size = 8;
    while (size < std::size_t(names.size()) * 2)
        size *= 2;
    mSlots.assign(size, Slot{});
    // Unspellable names are skipped, but position still counts them, so the positions match the
    // caller's list.
    for (int position = 0; position < int(names.size()); ++position) {
        const QString &name = names.at(position);
        if (!spellable(name))
            continue;
        const std::uint32_t h = hashOf(name);
        // Linear probing; masking with size - 1 wraps the index, which relies on size being a
        // power of two.
        for (std::size_t s = h & (size - 1);; s = (s + 1) & (size - 1)) {
            Slot &slot = mSlots[s];
            if (slot.position < 0) {
                slot = {h, position};
                break;
            }
            // Names reaching here are spellable ASCII, so this case-insensitive compare agrees
            // with sameFolded.
            if (slot.hash == h && names.at(slot.position).compare(name, Qt::CaseInsensitive) == 0)
                break; // the earlier position keeps the name
        }
    }
}

int NameTable::position(QStringView name) const
{
    if (mSlots.empty())
        return -1;
    const std::size_t mask = mSlots.size() - 1;
    const std::uint32_t h = hashOf(name);
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const Slot &slot = mSlots[s];
        // An empty slot ends the probe, because assign() would have placed the name there.
        if (slot.position < 0)
            return -1;
        // Comparing the hash first skips most text comparisons. An unspellable name such as "1a"
        // is never stored, so it always misses.
        if (slot.hash == h && sameFolded(mNames.at(slot.position), name))
            return slot.position;
    }
}

} // namespace tarvo
