#pragma once

#include <QString>
#include <QStringList>

namespace tarvo {

class DataGrid;

// The chapter index: a chapter row has exactly "*" in column 1 and a
// non-empty title in column 2.
namespace chapterindex {

inline const QString kWindowCaption = QStringLiteral("章节索引");

// The chapter titles in sheet order.
QStringList titles(const DataGrid &sheet);

// The first chapter row whose title equals `title` exactly, or -1 (the title
// was edited or its row deleted since the index was taken).
int findRow(const DataGrid &sheet, const QString &title);

} // namespace chapterindex
} // namespace tarvo
