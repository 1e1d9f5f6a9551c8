#pragma once

#include <QObject>

namespace tarvo {

class TFrmMain;

// Connects 打印预览, 打印 (Ctrl+P), 页面设置 and their toolbar buttons to the
// printing component of the worksheet window in front. Created once by the
// main window, as its child.
class PrintCommandWiring : public QObject
{
    Q_OBJECT
public:
    explicit PrintCommandWiring(TFrmMain *main);
};

} // namespace tarvo
