#pragma once

#include "tools/handbooktable.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tarvo {

// The engineering handbook's contents: 21 topics of steel sections, plates,
// pipes, insulation, weight formulas, densities and fitting prices. Everything
// is built in; nothing is read from files. Tables of sizes whose values follow
// from a formula (round and square bars, plates, insulation) are computed
// each time they are built; the others are the published standard values.
namespace handbook {

// The tree's root node, "工程预算手册".
QString rootTopic();
// The 21 topic names in tree order.
QStringList topics();
// The text of the "关于" panel shown while the root is selected.
QString aboutText();

// The topic's table, or nullopt for a name that is not a topic (the root
// included). Built afresh on every call.
std::optional<HandbookTable> table(QStringView topic);

// The unit price for a row: weight × market price with two decimals. Empty
// when the market price is empty or not a number, or the weight is not a
// number, so untouched rows stay blank.
QString unitPrice(QStringView weight, QStringView marketPrice);

} // namespace handbook
} // namespace tarvo
