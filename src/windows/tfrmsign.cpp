/*
 * Builds a tool window with two pages of symbols and inserts the chosen symbol into the worksheet
 * in front. Both pages report a choice through setCurrentSymbol, which stores mSymbol and echoes
 * it in the large blue label, so the last choice on either page wins. BtnInsertClick asks the
 * activeChild callback for the window at click time. If a cell editor is open, it appends the
 * symbol there; otherwise it types the symbol into the current cell through the sheet's history.
 * It skips the header row, invalid cells, the amount column and locked cells.
 */
#include "windows/tfrmsign.h"

#include "platform/datagrid.h"
#include "platform/gridhistory.h"
#include "tools/symboltable.h"
#include "widgets/gridview.h"
#include "windows/tfrmchild.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvo {

TFrmSign::TFrmSign(std::function<TFrmChild *()> activeChild, QWidget *parent)
    : QWidget(parent, Qt::Window), mActiveChild(std::move(activeChild))
{
    setObjectName(QStringLiteral("TFrmSign"));
    setWindowTitle(QStringLiteral("符号"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                   | Qt::MSWindowsFixedSizeDialogHint);
    // Together with WindowDoesNotAcceptFocus, showing the window does not pull focus away from the
    // worksheet.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(516, 385);
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(buildSymbolPage(), QStringLiteral("符号(&S)"));
    tabs->addTab(buildSpecialPage(), QStringLiteral("特殊符号(&P)"));

    auto *caption = new QLabel(QStringLiteral("当前符号："), this);
    mLblSymbol = new QLabel(this);
    mLblSymbol->setObjectName(QStringLiteral("LblSymbol"));
    QFont big = mLblSymbol->font();
    big.setPixelSize(20);
    mLblSymbol->setFont(big);
    QPalette blue = mLblSymbol->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    mLblSymbol->setPalette(blue);
    mBtnInsert = new QPushButton(QStringLiteral("插入(&I)"), this);
    mBtnInsert->setObjectName(QStringLiteral("BtnInsert"));
    mBtnClose = new QPushButton(QStringLiteral("关闭(&C)"), this);
    mBtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(mBtnInsert, &QPushButton::clicked, this, &TFrmSign::BtnInsertClick);
    connect(mBtnClose, &QPushButton::clicked, this, &QWidget::close);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(caption);
    bottom->addWidget(mLblSymbol, 1);
    bottom->addWidget(mBtnInsert);
    bottom->addWidget(mBtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(bottom);
}

QWidget *TFrmSign::buildSymbolPage()
{
    auto *page = new QWidget;
    // Grid dimensions come from symboltable, and the palette list is laid into them below.
    mSGrid = new QTableWidget(symboltable::kRows, symboltable::kColumns, page);
    mSGrid->setObjectName(QStringLiteral("SGrid"));
    mSGrid->horizontalHeader()->hide();
    mSGrid->verticalHeader()->hide();
    mSGrid->horizontalHeader()->setDefaultSectionSize(30);
    mSGrid->verticalHeader()->setDefaultSectionSize(25);
    mSGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mSGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    const QStringList &symbols = symboltable::palette();
    for (int i = 0; i < symbols.size(); ++i) {
        auto *item = new QTableWidgetItem(symbols.at(i));
        item->setTextAlignment(Qt::AlignCenter);
        // Cells are filled row by row: index i goes to row i / kColumns and column i % kColumns,
        // so with 19 columns index 20 lands in row 1, column 1. Cells past the end of the palette
        // get no item.
        mSGrid->setItem(i / symboltable::kColumns, i % symboltable::kColumns, item);
    }
    connect(mSGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // Empty cells have no item, so moving onto one keeps the previous symbol.
        if (const QTableWidgetItem *item = mSGrid->item(row, column))
            setCurrentSymbol(item->text());
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(mSGrid);
    return page;
}

QWidget *TFrmSign::buildSpecialPage()
{
    auto *page = new QWidget;
    mLBxSpecial = new QListWidget(page);
    mLBxSpecial->setObjectName(QStringLiteral("LBxSpecial"));
    auto *heading = new QLabel(QStringLiteral("字符(&S)"), page);
    heading->setBuddy(mLBxSpecial);
    for (const symboltable::SpecialSymbol &s : symboltable::specialSymbols())
        mLBxSpecial->addItem(QStringLiteral("%1\t%2").arg(s.text, s.name));
    connect(mLBxSpecial, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto &list = symboltable::specialSymbols();
        // The row is -1 when the list has no current item, which the range check ignores.
        if (row >= 0 && row < list.size())
            setCurrentSymbol(list.at(row).text);
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addWidget(mLBxSpecial);
    return page;
}

void TFrmSign::setCurrentSymbol(const QString &symbol)
{
    mSymbol = symbol;
    mLblSymbol->setText(symbol);
}

void TFrmSign::BtnInsertClick()
{
    // An empty callback is treated the same as having no window in front.
    TFrmChild *child = mActiveChild ? mActiveChild() : nullptr;
    if (!child || mSymbol.isEmpty())
        return;
    GridView *view = child->eGrid();
    // With an editor open, the symbol is appended to the end of its text, not inserted at the
    // cursor.
    if (view->isEditing()) {
        view->setEditorText(view->editorText() + mSymbol);
        return;
    }
    const QPoint cur = view->currentCell();
    const DataGrid &grid = child->sheet().grid();
    // The grid never edits the computed quantity or a locked cell; neither
    // does the palette.
    if (cur.y() < 1 || !grid.isValid(cur.x(), cur.y()) || cur.x() == col::kAmount
        || grid.cellStyle(cur.x(), cur.y()).locked)
        return;
    // The cell's text is replaced through the sheet's history object rather than written to the
    // grid directly.
    child->sheet().history().typeText(cur.x(), cur.y(), mSymbol);
}

} // namespace tarvo
