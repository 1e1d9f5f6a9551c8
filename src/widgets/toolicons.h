#pragma once

#include <QIcon>

namespace tarvo {

// The program's own command pictures, drawn with QPainter so that they share
// one line weight and palette and scale to any size without image files.
enum class ToolIcon {
    None, // no picture
    New,
    Open,
    Save,
    SaveAs,
    Preview,
    Print,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    NormPaneOpen,   // the norm-library pane is shown (image 22)
    NormPaneClosed, // the norm-library pane is collapsed (image 15)
    Properties,
    Component,
    Refresh,
    AddRow,
    InsertRow,
    DeleteRow,
    Bold,
    Italic,
    FontColor,
    BackgroundColor,
    Exit,
    Find,
    Replace,
    Help,
    About,
};

// The picture for a command, rendered at the usual toolbar and menu sizes
// (an empty icon for None). Disabled forms are derived by the style.
QIcon toolIcon(ToolIcon kind);

} // namespace tarvo
