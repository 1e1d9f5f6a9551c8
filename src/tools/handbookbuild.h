#pragma once

// Builders of the handbook's tables, one per topic, shared by the files that
// hold the data. Not part of the handbook's interface.

#include "tools/handbooktable.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>

namespace tarvo::handbook::detail {

// A key and a value, the shape of most constant tables.
struct Pair
{
    const char16_t *key;
    const char16_t *value;
};

// A table with one header row: one header text per column and its width (0
// for the grid default).
HandbookTable singleHeaderTable(const QString &topic,
                                std::initializer_list<std::pair<const char16_t *, int>> columns,
                                const QString &hint = QString());

// A row of `columnCount` texts: the given ones first, the rest empty.
QStringList row(int columnCount, std::initializer_list<QString> texts);

// Sections and plates.
HandbookTable roundAndSquareBars();
HandbookTable equalAngles();
HandbookTable unequalAngles();
HandbookTable channels();
HandbookTable iBeams();
HandbookTable thinPlates();
HandbookTable mediumPlates();
HandbookTable commonSections();

// Pipes and their insulation.
HandbookTable gasPipes();
HandbookTable galvanisedPipes();
HandbookTable weldedPipes();
HandbookTable seamlessPipes();
HandbookTable steelPlasticPipes();
HandbookTable seamlessInsulation();
HandbookTable weldedInsulation();

// Formulas, densities and prices.
HandbookTable weightFormulas();
HandbookTable densities();
HandbookTable galvanisedFittings();
HandbookTable weldedFittings();
HandbookTable castIronFittings();
HandbookTable plasticFittings();

} // namespace tarvo::handbook::detail
