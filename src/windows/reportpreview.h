#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace tarvo {

class ReportLayout;
class PreviewPage;
struct GridReport;

// The print preview "打印预览": a modal, maximised window that shows one page
// of a report at a time, laid out by the report printer's engine. Only the
// page on screen is drawn, so a long report shows its first page at once.
//
// Buttons: previous and next page (BtnPrior, BtnNext), the page number
// (EditPage), zoom (CbxZoom), page setup (BtnPageSetup, only with a page
// setup handler), print (BtnPrint), printer setup (BtnPrinterSetup) and
// close (BtnClose, also Esc).
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    // The report must outlive the window.
    explicit ReportPreview(const GridReport &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Page setup: after the handler the pages are laid out again from the
    // report as it then stands.
    void setPageSetupHandler(std::function<void()> handler);
    // Print and printer setup get the layout on screen.
    void setPrintHandler(std::function<void(const ReportLayout &)> handler);
    void setPrinterSetupHandler(std::function<void()> handler);

    int currentPage() const { return mPage; } // from 0
    int pageCount() const;
    const ReportLayout &layout() const { return *mLayout; }

    // Zoom choices of CbxZoom, in its order.
    enum Zoom { WholePage, PageWidth, Percent50, Percent75, Percent100, Percent150, Percent200 };

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void showPage(int page);
    void applyZoom();

    const GridReport &mReport;
    std::unique_ptr<ReportLayout> mLayout;
    int mPage = 0;
    std::function<void()> mPageSetup;
    std::function<void(const ReportLayout &)> mPrint;
    std::function<void()> mPrinterSetup;
    QToolButton *mBtnPrior = nullptr;
    QToolButton *mBtnNext = nullptr;
    QSpinBox *mEditPage = nullptr;
    QLabel *mLblPages = nullptr;
    QComboBox *mCbxZoom = nullptr;
    QToolButton *mBtnPageSetup = nullptr;
    QScrollArea *mScroll = nullptr;
    PreviewPage *mView = nullptr;
};

} // namespace tarvo
