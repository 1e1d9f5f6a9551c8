#pragma once

#include <QString>

#include <functional>

namespace tarvo {

class StatusSink;
class TFrmChild;

// What the summary and project windows need from the main window: the
// worksheet window in front at the moment they act, the export dialog and
// the status bar with its progress bar.
struct SummaryContext {
    // The active worksheet window, or nullptr when none is open.
    std::function<TFrmChild *()> activeChild;
    // Asks for the workbook to export to ("导出到EXCEL"); empty: cancelled.
    std::function<QString()> chooseExcelFile;
    StatusSink *status = nullptr; // may be null

    TFrmChild *child() const { return activeChild ? activeChild() : nullptr; }
};

} // namespace tarvo
