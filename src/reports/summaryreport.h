#pragma once

#include "platform/gridreport.h"

#include <QString>

namespace tarvo {

class DataGrid;
struct DocumentInfo;

// The printing component of a summary window: fixed page settings (the
// user's page setup does not apply), the report title and, once a preview
// has set them, the header and footer lines.
namespace summaryreport {

enum class Kind {
    Classified, // 工程量汇总表: ruled 4 twips, extended to the page bottom
    DirectCost, // 工程预(决)算书
    Comparison, // 工程量比较表: landscape, fitted to the page width
};

// The report as the window is made: `table` printed with one repeated title
// row and column, A4 portrait, the kind's margins and title in 黑体, grid
// lines printed; no header or footer lines.
GridReport makeReport(Kind kind, const DataGrid &table);

// What 打印预览 sets up before showing the pages: fitting to the page width,
// the header line "工程名称：<project>" and the page numbers flush right; for
// the classified summary the footer's preparer ("编制人：", when the record
// prints it) and date ("编制日期:", likewise). Header and footer items take
// the table's font. Replaces what an earlier preview set.
void setPreviewItems(GridReport &report, Kind kind, const DocumentInfo &info,
                     const QString &fontName, int fontSize);

} // namespace summaryreport
} // namespace tarvo
