#pragma once

// The XML parts of an .xlsx workbook, each parsed on its own. Every parser
// checks what it takes from the XML (numbers, references, indexes) and
// fails with a reason instead of guessing.

#include "excel/excelsheet.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

namespace tarvo::excel::xlsx {

struct Relations {
    struct Entry {
        QString id;
        QString type;
        QString target;
    };
    QVector<Entry> entries;
    QString target(const QString &id) const;
    // The first target whose type ends with `typeSuffix` ("/styles").
    QString targetOfType(const QString &typeSuffix) const;
};

struct SheetEntry {
    QString name;
    QString relationId;
};

struct Workbook {
    QVector<SheetEntry> sheets;
    bool date1904 = false;
};

// The cell formats of the workbook (cellXfs), already as sheet styles, and
// the default font.
struct Styles {
    QVector<SheetStyle> cellStyles;
    QString fontName;
    int fontSize = 0;
};

bool parseRelations(const QByteArray &xml, Relations *out, QString *reason);
bool parseWorkbook(const QByteArray &xml, Workbook *out, QString *reason);
bool parseSharedStrings(const QByteArray &xml, QVector<QString> *out, QString *reason);
bool parseStyles(const QByteArray &xml, Styles *out, QString *reason);
// Fills `sheet` (name and date system already set) from a worksheet part.
bool parseSheet(const QByteArray &xml, const QVector<QString> &shared, const Styles &styles,
                ExcelSheet *sheet, QString *reason);

// "B12" → column 1, row 11; false for anything else or beyond the format.
bool parseCellRef(QStringView ref, int *col, int *row);

} // namespace tarvo::excel::xlsx
