/*
 * Lays a report out into pages and shows one page at a time. PreviewPage draws that page on a grey
 * desk inside a scroll area, and ReportPreview wires its tool bar to three steps. rebuild makes a
 * fresh ReportLayout and resets the page range, showPage clamps the page and sets the buttons, and
 * applyZoom computes the scale and hands layout, page and zoom to PreviewPage. Since rebuild and
 * showPage both end in applyZoom, every relayout or page change also rescales.
 */
#include "windows/reportpreview.h"

#include "platform/reportlayout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvo {

// One page on a grey desk, drawn straight from the layout at the zoom.
class PreviewPage : public QWidget
{
public:
    explicit PreviewPage(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("PreviewPage"));
        setAccessibleName(QStringLiteral("打印预览页面"));
        // paintEvent fills its whole rect first, so Qt need not clear the background before each
        // paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setPage(const ReportLayout *layout, int page, double zoom)
    {
        mLayout = layout;
        mPage = page;
        mZoom = zoom;
        // The widget is the paper plus a 12-pixel desk on each side; resizing it gives the scroll
        // area its scroll range.
        resize(paperSize() + QSize(2 * kDesk, 2 * kDesk));
        update();
    }
    // The paper on screen, in device-independent pixels.
    QSize paperSize() const
    {
        if (!mLayout)
            return {};
        // Converts the layout's units, counted at ReportLayout::kPixelsPerInch, to this screen's
        // logical dpi. With a logical dpi twice that constant and zoom 0.5, a page keeps its size
        // in layout units.
        const double dpi = logicalDpiX() / ReportLayout::kPixelsPerInch;
        return (mLayout->pageSize() * mZoom * dpi).toSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        if (!mLayout)
            return;
        const QRect paper(QPoint(kDesk, kDesk), paperSize());
        // The shadow is drawn first and the paper over it, so only a 3-pixel strip shows on the
        // right and bottom.
        painter.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(paper.topLeft());
        // After translate and scale, paintPage draws from the paper's top-left corner with the
        // zoom applied.
        painter.scale(mZoom, mZoom);
        mLayout->paintPage(painter, mPage);
    }

private:
    static constexpr int kDesk = 12;
    const ReportLayout *mLayout = nullptr;
    int mPage = 0;
    double mZoom = 1;
};

namespace {

QToolButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

ReportPreview::ReportPreview(const GridReport &report, QWidget *parent) : QDialog(parent), mReport(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowState(Qt::WindowMaximized);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    mBtnPrior = button("BtnPrior", QStringLiteral("上一页"), this);
    mBtnNext = button("BtnNext", QStringLiteral("下一页"), this);
    mEditPage = new QSpinBox(this);
    mEditPage->setObjectName(QStringLiteral("EditPage"));
    mEditPage->setAccessibleName(QStringLiteral("页码"));
    mLblPages = new QLabel(this);
    mLblPages->setObjectName(QStringLiteral("LblPages"));
    mCbxZoom = new QComboBox(this);
    mCbxZoom->setObjectName(QStringLiteral("CbxZoom"));
    mCbxZoom->setAccessibleName(QStringLiteral("缩放"));
    mCbxZoom->addItems({QStringLiteral("整页"), QStringLiteral("页宽"), QStringLiteral("50%"),
                        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                        QStringLiteral("200%")});
    mBtnPageSetup = button("BtnPageSetup", QStringLiteral("页面设置"), this);
    // Stays hidden until setPageSetupHandler gets a non-empty handler.
    mBtnPageSetup->hide();
    QToolButton *print = button("BtnPrint", QStringLiteral("打印"), this);
    QToolButton *printerSetup = button("BtnPrinterSetup", QStringLiteral("打印设置"), this);
    QToolButton *close = button("BtnClose", QStringLiteral("关闭"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{mBtnPrior, mBtnNext, mEditPage, mLblPages, mCbxZoom,
                                                       mBtnPageSetup, print, printerSetup, close})
        bar->addWidget(w);
    bar->addStretch(1);
    layout->addLayout(bar);
    mScroll = new QScrollArea(this);
    mScroll->setObjectName(QStringLiteral("ScrollBox"));
    mScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mScroll->setBackgroundRole(QPalette::Dark);
    mView = new PreviewPage(mScroll);
    mScroll->setWidget(mView);
    layout->addWidget(mScroll, 1);

    connect(mBtnPrior, &QToolButton::clicked, this, [this] { showPage(mPage - 1); });
    connect(mBtnNext, &QToolButton::clicked, this, [this] { showPage(mPage + 1); });
    // The spin box counts from 1, mPage from 0.
    connect(mEditPage, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(mCbxZoom, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    connect(mBtnPageSetup, &QToolButton::clicked, this, [this] {
        if (mPageSetup)
            mPageSetup();
        rebuild();
    });
    connect(print, &QToolButton::clicked, this, [this] {
        if (mPrint)
            mPrint(*mLayout);
    });
    connect(printerSetup, &QToolButton::clicked, this, [this] {
        if (mPrinterSetup)
            mPrinterSetup();
    });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // addItems already made index 0 current before the signal was connected, so no zoom runs here.
    // rebuild then makes the first layout and shows page 0 at whole-page zoom.
    mCbxZoom->setCurrentIndex(WholePage);
    rebuild();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setPageSetupHandler(std::function<void()> handler)
{
    mPageSetup = std::move(handler);
    mBtnPageSetup->setVisible(bool(mPageSetup));
}

void ReportPreview::setPrintHandler(std::function<void(const ReportLayout &)> handler)
{
    mPrint = std::move(handler);
}

void ReportPreview::setPrinterSetupHandler(std::function<void()> handler)
{
    mPrinterSetup = std::move(handler);
}

int ReportPreview::pageCount() const
{
    return mLayout ? mLayout->pageCount() : 0;
}

void ReportPreview::rebuild()
{
    mLayout = std::make_unique<ReportLayout>(mReport);
    const int pages = mLayout->pageCount();
    {
        const QSignalBlocker quiet(mEditPage);
        // An empty report gives range 0 to 1; five pages give 1 to 5. The blocker keeps the value
        // clamping to the new range from calling showPage, which is called explicitly below.
        mEditPage->setRange(pages > 0 ? 1 : 0, std::max(pages, 1));
    }
    mLblPages->setText(QStringLiteral("共 %1 页").arg(pages));
    // Keeps the page on screen where possible: on page 7 when a relayout leaves 5 pages, page 4 is
    // shown.
    showPage(std::clamp(mPage, 0, std::max(pages - 1, 0)));
}

void ReportPreview::showPage(int page)
{
    const int pages = pageCount();
    mPage = std::clamp(page, 0, std::max(pages - 1, 0));
    {
        const QSignalBlocker quiet(mEditPage);
        // Blocked so the new value does not come back through valueChanged into showPage.
        mEditPage->setValue(mPage + 1);
    }
    mBtnPrior->setEnabled(mPage > 0);
    // With no pages mPage is 0 and both buttons are disabled.
    mBtnNext->setEnabled(mPage + 1 < pages);
    applyZoom();
}

void ReportPreview::applyZoom()
{
    if (!mLayout)
        return;
    const QSizeF paper = mLayout->pageSize() * (logicalDpiX() / ReportLayout::kPixelsPerInch);
    // The 30 pixels cover the 12-pixel desk on both sides and the 3-pixel shadow. Whole page with
    // room 800 x 600 and paper 400 x 800 gives min(2, 0.75) = 0.75.
    const QSize room = mScroll->viewport()->size() - QSize(30, 30);
    double zoom = 1;
    switch (mCbxZoom->currentIndex()) {
    case WholePage:
        zoom = std::min(room.width() / paper.width(), room.height() / paper.height());
        break;
    case PageWidth: zoom = room.width() / paper.width(); break;
    case Percent50: zoom = 0.5; break;
    case Percent75: zoom = 0.75; break;
    case Percent150: zoom = 1.5; break;
    case Percent200: zoom = 2; break;
    // Percent100 and any other index take zoom 1.
    default: zoom = 1; break;
    }
    // The 0.1 floor keeps a viewport smaller than 30 pixels from giving a zero or negative zoom.
    mView->setPage(mLayout.get(), mPage, std::max(zoom, 0.1));
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Whole-page and page-width zoom depend on the viewport's size, so both are recomputed on
    // every resize.
    applyZoom();
}

} // namespace tarvo
