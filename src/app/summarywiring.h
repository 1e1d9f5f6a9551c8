#pragma once

#include <QObject>

namespace tarvo {

class TFrmMain;
struct SummaryContext;

// Opens the summary and project windows from the main window's commands and
// the worksheet context menu: 分类汇总 (single instance), 直接费剖析 (modal),
// 变量列表 and 章节索引 (single instance), 工程属性 and 前后添加算式 (modal).
// Every window works on the worksheet window in front when it acts and
// exports through the main window's file chooser. Created once by the main
// window, as its child.
class SummaryWiring : public QObject
{
    Q_OBJECT
public:
    explicit SummaryWiring(TFrmMain *main);

    SummaryContext context() const;

    void openTotalSort();
    void openTotal();
    void openVarSum();
    void openChapter();
    void openProperties();
    void openAffixes();

private:
    void wireContextMenu();

    TFrmMain *mMain;
};

} // namespace tarvo
