#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace tarvo {

// Resolves a variable name of a formula to its position among the values
// given to the evaluation, -1 when the name has none. The name is as the
// formula spells it; ASCII letter case does not count.
class NameResolver
{
public:
    virtual ~NameResolver() = default;
    virtual int position(QStringView name) const = 0;
};

// The evaluator's variable lookup: maps a name, compared without regard to
// ASCII letter case, to its first position in a name list. Names that a
// formula cannot spell (empty, starting with a digit, holding characters
// other than ASCII letters, digits and "_") are left out; positions still
// count them.
class NameTable : public NameResolver
{
public:
    void assign(const QStringList &names);
    // The position of the name in any letter case, -1 when it is not in
    // the list.
    int position(QStringView name) const override;

    // True when a formula can spell the name, so a table holds it.
    static bool isSpellable(QStringView name);

private:
    struct Slot {
        std::uint32_t hash = 0;
        int position = -1; // -1: empty slot
    };

    static std::uint32_t hashOf(QStringView name);

    QStringList mNames;       // shares the caller's list
    std::vector<Slot> mSlots; // open addressing, size a power of two
};

} // namespace tarvo
