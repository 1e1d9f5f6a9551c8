#pragma once

#include <QObject>

namespace tarvo {

class TFrmMain;

// Connects the engineering tools' menu commands: 土方计算 (TFrmEarthwork) and
// 打桩计算 (TFrmPeg) run modally; 五金手册 (TFrmScale) and 符号 (TFrmSign) are
// single-instance windows kept in the main window's slots, restored rather
// than duplicated. Created once by the main window, as its child.
class EngineeringToolWiring : public QObject
{
    Q_OBJECT
public:
    explicit EngineeringToolWiring(TFrmMain *main);
};

} // namespace tarvo
