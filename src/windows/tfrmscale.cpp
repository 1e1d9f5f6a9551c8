/*
 * Shows handbook topics in a tree and the chosen topic's table in a grid, all placed at fixed
 * coordinates. The table widget occupies the same rectangle as the "关于" group box and starts
 * hidden, so the about text shows until a topic with a table is picked. TreeView1Change looks up
 * the table for the current item, keeps a copy in mTable, and either hides the grid or fills it
 * through showTable. BtnSumClick reads the weight and market cells using the table's 1-based price
 * column numbers and writes unit prices back into the grid.
 */
#include "windows/tfrmscale.h"

#include "tools/handbook.h"
#include "windows/spannedheaderview.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvo {

TFrmScale::TFrmScale(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFrmScale"));
    setWindowTitle(QStringLiteral("Tarvo五金手册"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    // The size is fixed first, so centring the rect on the screen's available area uses the final
    // dimensions.
    setFixedSize(686, 501);
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    mTreeView1 = new QTreeWidget(this);
    mTreeView1->setObjectName(QStringLiteral("TreeView1"));
    mTreeView1->setGeometry(4, 4, 201, 458);
    mTreeView1->setHeaderHidden(true);
    mTreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTreeView1->setUniformRowHeights(true);
    // The root's caption is looked up like any topic when selected. The header documents that this
    // yields no table, which hides the grid again.
    auto *root = new QTreeWidgetItem(mTreeView1, {handbook::rootTopic()});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // Every row gets a 20 px height hint, matching setUniformRowHeights.
    root->setSizeHint(0, QSize(-1, 20));
    for (const QString &topic : handbook::topics()) {
        auto *leaf = new QTreeWidgetItem(root, {topic});
        leaf->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        leaf->setSizeHint(0, QSize(-1, 20));
    }
    mTreeView1->expandAll();

    mGroupBox1 = new QGroupBox(QStringLiteral("关于"), this);
    mGroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    mGroupBox1->setGeometry(212, 4, 462, 458);
    auto *about = new QLabel(handbook::aboutText(), mGroupBox1);
    about->setWordWrap(true);
    auto *aboutLayout = new QVBoxLayout(mGroupBox1);
    aboutLayout->addWidget(about);
    aboutLayout->addStretch(1);

    mAsgrid = new QTableWidget(this);
    mAsgrid->setObjectName(QStringLiteral("asgrid"));
    // The grid shares the group box's rectangle. It is created later as a sibling, so it is drawn
    // above the box and covers the about text while shown.
    mAsgrid->setGeometry(212, 4, 462, 458);
    // A custom header replaces the default so showTable can pass multi-row header cells through
    // setCells.
    mHeader = new SpannedHeaderView(mAsgrid);
    mAsgrid->setHorizontalHeader(mHeader);
    mAsgrid->verticalHeader()->setFixedWidth(20);
    mAsgrid->verticalHeader()->setDefaultSectionSize(19);
    mAsgrid->setWordWrap(true);
    mAsgrid->hide();

    mLblgs = new QLabel(this);
    mLblgs->setObjectName(QStringLiteral("Lblgs"));
    mLblgs->setGeometry(4, 466, 465, 25);
    mLblgs->setWordWrap(true);

    mBtnSum = new QPushButton(QStringLiteral("计算(&S)"), this);
    mBtnSum->setObjectName(QStringLiteral("BtnSum"));
    mBtnSum->setGeometry(496, 468, 82, 25);
    // Stays disabled until a pricing table is shown.
    mBtnSum->setEnabled(false);
    mBtnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    mBtnExit->setObjectName(QStringLiteral("BtnExit"));
    mBtnExit->setGeometry(590, 468, 82, 25);

    // The lambda drops the previous-item argument; only the new current item matters.
    connect(mTreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { TreeView1Change(current); });
    connect(mBtnSum, &QPushButton::clicked, this, &TFrmScale::BtnSumClick);
    connect(mBtnExit, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmScale::TreeView1Change(QTreeWidgetItem *item)
{
    // A copy of the table is kept so that BtnSumClick can still read its price columns after the
    // selection is made.
    mTable = item ? handbook::table(item->text(0)) : std::nullopt;
    if (!mTable) {
        mAsgrid->hide();
        mBtnSum->setEnabled(false);
        mLblgs->clear();
        return;
    }
    showTable(*mTable);
}

void TFrmScale::showTable(const HandbookTable &table)
{
    mAsgrid->show();
    // clear() drops every item and header label before the new row and column counts are set.
    mAsgrid->clear();
    mAsgrid->setRowCount(int(table.rows.size()));
    mAsgrid->setColumnCount(table.columnCount);
    mHeader->setCells(table.headerRows, table.headers);
    for (int c = 0; c < table.columnCount; ++c)
        mAsgrid->setColumnWidth(c, table.widths.value(c, HandbookTable::kDefaultWidth));
    // Price columns are numbered from 1, so a market column of 5 is grid column 4. On non-pricing
    // tables -1 matches no column, which leaves every cell read-only.
    const int marketColumn = table.pricing ? table.priceColumns.market - 1 : -1;
    for (int r = 0; r < table.rows.size(); ++r) {
        const QStringList &cells = table.rows.at(r);
        for (int c = 0; c < table.columnCount; ++c) {
            auto *item = new QTableWidgetItem(cells.value(c));
            // Only the market price is the user's to type.
            if (c != marketColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            mAsgrid->setItem(r, c, item);
        }
    }
    // Row heights are fitted only after all cells are filled, so wrapped text gets its full
    // height.
    mAsgrid->resizeRowsToContents();
    mLblgs->setText(table.hint);
    mBtnSum->setEnabled(table.pricing);
}

void TFrmScale::BtnSumClick()
{
    if (!mTable || !mTable->pricing)
        return;
    // A price still in the cell editor (the button's shortcut leaves the
    // focus there) is committed by moving the focus.
    mBtnSum->setFocus(Qt::OtherFocusReason);
    const HandbookPriceColumns &columns = mTable->priceColumns;
    for (int r = 0; r < mAsgrid->rowCount(); ++r) {
        // A row missing any of the three cells is skipped rather than dereferenced.
        const QTableWidgetItem *weight = mAsgrid->item(r, columns.weight - 1);
        const QTableWidgetItem *market = mAsgrid->item(r, columns.market - 1);
        QTableWidgetItem *unit = mAsgrid->item(r, columns.unit - 1);
        if (!weight || !market || !unit)
            continue;
        // The unit price text is derived in handbook::unitPrice from the two cell texts as typed.
        unit->setText(handbook::unitPrice(weight->text(), market->text()));
    }
}

} // namespace tarvo
