#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvo {

// One header cell of a handbook table. Rows count from 0 within the header,
// columns from 1 (column 0 is the grid's row-number column); a span covers
// that many header rows or columns starting here.
struct HandbookHeader
{
    int row = 0;
    int column = 1;
    QString text;
    int rowSpan = 1;
    int columnSpan = 1;
};

// The columns a unit price is computed from (numbers from 1): 单价 = weight
// × 市场价 on the rows whose market price the user typed.
struct HandbookPriceColumns
{
    int weight = 0;
    int market = 0;
    int unit = 0;
};

// A topic's read-out table as the handbook shows it: headers, column widths
// in pixels, the data rows (every row has columnCount texts, numbered from
// column 1) and the one-line formula hint.
struct HandbookTable
{
    static constexpr int kDefaultWidth = 73;

    QString topic;
    int columnCount = 0;
    int headerRows = 1;
    QVector<HandbookHeader> headers;
    QVector<int> widths; // widths[i] belongs to column i + 1
    QVector<QStringList> rows;
    QString hint;
    // Set on the topics where "计算(&S)" is enabled.
    bool pricing = false;
    HandbookPriceColumns priceColumns;

    // The header texts row by row, columnCount fields each, a spanned-over
    // cell empty.
    QVector<QStringList> headerGrid() const;
};

} // namespace tarvo
