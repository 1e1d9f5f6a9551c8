// The grid view's picture of the grid: the model adapter, sizes and hidden
// columns in both directions, structural changes, painting and row fitting.

#include "platform/datagrid.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "qtprinters.h"

#include <QHeaderView>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

class ColorHooks : public GridViewHooks
{
public:
    void commitCellText(int col, int row, const QString &text) override
    {
        // Stores the typed text as it is, so a write made through the view's model ends up in the
        // grid unchanged.
        grid->setText(col, row, text);
    }
    // A chapter-row rule: the whole row takes one colour when column 1 is "*".
    QColor cellColor(int col, int row, const QColor &stored) override
    {
        // col > 0 leaves out the row-number column. With "*" in column 1 of row 5, cells such as
        // (3,5) and (7,5) turn yellow, whatever is stored. Other rows keep the stored colour.
        return grid->text(1, row) == QStringLiteral("*") && col > 0 ? QColor(Qt::yellow) : stored;
    }
    // Not owned. It must outlive every call the view makes into these hooks.
    DataGrid *grid = nullptr;
};

// Fixture: a 12 x 11 grid whose row 0 holds titles and whose column 0 holds row numbers. The view
// shows them as headers, so its model has 10 rows and 11 columns.
class GridViewLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives the titles T0 to T11 in row 0. These become the horizontal header labels T1 to
        // T11, because column 0 is not a model column.
        grid.setColCount(12);
        grid.setRowCount(11);
        for (int col = 0; col < 12; ++col)
            grid.setText(col, 0, QStringLiteral("T%1").arg(col));
        // The width of column 0 becomes the width of the vertical header (30). The tests check
        // this against the row-number width.
        grid.setColWidth(0, 30);
        grid.setColWidth(2, 200);
        // Column 11 has width 0 and is hidden. Column 8 is hidden with the default width, which
        // shows again once it is unhidden.
        grid.setColWidth(11, 0);
        grid.setColHidden(8, true);
        grid.setColHidden(11, true);
        // Row 4 is the only row with a height of its own. Later tests follow where it moves.
        grid.setRowHeight(4, 45);
        // The grid is attached before resizing, so the view already mirrors every setting above
        // when a test starts.
        view.setGrid(&grid);
        view.resize(900, 400);
    }

    // View section = grid index - 1, because the fixed column and row are headers, not sections.
    // Grid column 3 is horizontal section 2.
    int colWidthInView(int col) { return view.horizontalHeader()->sectionSize(col - 1); }
    int rowHeightInView(int row) { return view.verticalHeader()->sectionSize(row - 1); }

    DataGrid grid;
    GridView view;
};

} // namespace

TEST_F(GridViewLayout, ModelMapsCellsAndHeadersWithFixedRowAndColumnLeftOut)
{
    GridTableModel *model = view.gridModel();
    grid.setText(5, 3, QStringLiteral("3.6*2.4[墙]"));
    grid.setText(1, 10, QStringLiteral("last"));

    // 11 grid rows minus the title row gives 10; 12 columns minus the number column gives 11.
    EXPECT_EQ(model->rowCount(), 10);
    EXPECT_EQ(model->columnCount(), 11);
    // Grid cell (5,3) is model index (row 2, column 4): both coordinates shift by one, and the
    // model takes row first.
    EXPECT_EQ(model->data(model->index(2, 4)).toString(), QStringLiteral("3.6*2.4[墙]"));
    EXPECT_EQ(model->data(model->index(9, 0)).toString(), QStringLiteral("last"));
    // Header labels come from row 0. Model column 0 is grid column 1, so it shows T1, and model
    // column 10 shows T11.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T1"));
    EXPECT_EQ(model->headerData(10, Qt::Horizontal).toString(), QStringLiteral("T11"));
    // Row numbers, not the texts of column 0.
    grid.setText(0, 3, QStringLiteral("x"));
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(GridTableModel::gridCell(model->index(2, 4)), QPoint(5, 3));
    EXPECT_EQ(model->indexOf(5, 3), model->index(2, 4));
    // indexOf rejects the fixed column 0 and row 0. It also rejects column 12 and row 11, which
    // equal the counts and so lie just outside the grid.
    EXPECT_FALSE(model->indexOf(0, 3).isValid());
    EXPECT_FALSE(model->indexOf(5, 0).isValid());
    EXPECT_FALSE(model->indexOf(12, 3).isValid());
    EXPECT_FALSE(model->indexOf(5, 11).isValid());

    // A write through the model goes to the writer, by default the grid.
    GridTableModel plain;
    plain.setGrid(&grid);
    EXPECT_TRUE(plain.setData(plain.index(0, 0), QStringLiteral("B1")));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("B1"));
}

TEST_F(GridViewLayout, ModelRolesFollowTheEffectiveCellStyle)
{
    GridTableModel *model = view.gridModel();
    // The font role falls back to the view's font. A style that sets only size and weight keeps
    // the view's family.
    QFont base(QStringLiteral("DejaVu Sans"), 9);
    view.setFont(base);

    CellStyle plain;
    const QModelIndex a = model->indexOf(3, 2);
    EXPECT_EQ(model->data(a, Qt::FontRole).value<QFont>().pointSize(), 9);
    EXPECT_EQ(model->data(a, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    // An unstyled cell gives invalid brushes, so the view paints it with its palette.
    EXPECT_FALSE(model->data(a, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->data(a, Qt::ForegroundRole).isValid());
    EXPECT_TRUE(model->flags(a) & Qt::ItemIsEditable);

    CellStyle styled;
    styled.fontSize = 14;
    styled.bold = true;
    styled.strikeOut = true;
    styled.fontColor = Qt::red;
    styled.background = Qt::green;
    styled.hAlign = HAlign::Right;
    styled.vAlign = VAlign::Top;
    styled.wrap = true;
    // A locked cell loses Qt::ItemIsEditable.
    styled.locked = true;
    grid.setCellStyle(3, 2, styled);
    const QFont font = model->data(a, Qt::FontRole).value<QFont>();
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(font.family(), base.family()); // no font name of its own
    EXPECT_EQ(model->data(a, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(model->data(a, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(model->data(a, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::green));
    EXPECT_TRUE(model->data(a, GridTableModel::WrapRole).toBool());
    EXPECT_FALSE(model->flags(a) & Qt::ItemIsEditable);

    // A column style applies to cells without their own.
    CellStyle centred;
    centred.hAlign = HAlign::Center;
    grid.setColumnStyle(4, centred);
    EXPECT_EQ(model->data(model->indexOf(4, 7), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
}

TEST_F(GridViewLayout, SizesAndHiddenColumnsFollowTheGridBothWays)
{
    // Grid -> view, as laid out in SetUp and changed afterwards.
    EXPECT_EQ(view.horizontalHeader()->height(), DataGrid::kHeaderRowHeight);
    // The width of grid column 0 (30) in SetUp.
    EXPECT_EQ(view.verticalHeader()->width(), 30);
    EXPECT_EQ(colWidthInView(2), 200);
    EXPECT_EQ(colWidthInView(3), DataGrid::kDefaultColWidth);
    EXPECT_TRUE(view.isColumnHidden(7));
    // Hidden grid columns 8 and 11 are view columns 7 and 10.
    EXPECT_TRUE(view.isColumnHidden(10));
    EXPECT_FALSE(view.isColumnHidden(6));
    EXPECT_EQ(rowHeightInView(4), 45);
    EXPECT_EQ(rowHeightInView(5), grid.defaultRowHeight());

    grid.setColWidth(3, 120);
    grid.setColHidden(8, false);
    grid.setRowHeight(6, 33);
    EXPECT_EQ(colWidthInView(3), 120);
    EXPECT_FALSE(view.isColumnHidden(7));
    // Unhiding column 8 shows the default width it had before it was hidden.
    EXPECT_EQ(colWidthInView(8), DataGrid::kDefaultColWidth);
    EXPECT_EQ(rowHeightInView(6), 33);

    // A new default height reaches rows without their own height only.
    grid.setDefaultRowHeight(25);
    // Rows 4 and 6 set their own heights. Only row 5 follows the new default, and it does not gain
    // a height of its own.
    EXPECT_EQ(rowHeightInView(5), 25);
    EXPECT_EQ(rowHeightInView(4), 45);
    EXPECT_EQ(rowHeightInView(6), 33);
    EXPECT_FALSE(grid.hasOwnRowHeight(5));

    // View -> grid: the user resizing a column or a row, the view hiding a column.
    int sizeChanges = 0;
    // Called once for each size the user changes, so the two resizes below count 2.
    grid.setSizeChangedHandler([&] { ++sizeChanges; });
    // Horizontal section 4 is grid column 5; vertical section 1 is grid row 2. A row resized by
    // the user gets a height of its own.
    view.horizontalHeader()->resizeSection(4, 95);
    view.verticalHeader()->resizeSection(1, 40);
    EXPECT_EQ(grid.colWidth(5), 95);
    EXPECT_EQ(grid.rowHeight(2), 40);
    EXPECT_TRUE(grid.hasOwnRowHeight(2));
    EXPECT_EQ(sizeChanges, 2);

    // Hiding goes view -> grid too. The grid keeps width 95, so showing the column again gives
    // that width back.
    view.setColumnHidden(4, true);
    EXPECT_TRUE(grid.isColHidden(5));
    EXPECT_EQ(grid.colWidth(5), 95); // a hidden column keeps its width
    view.setColumnHidden(4, false);
    EXPECT_FALSE(grid.isColHidden(5));
    EXPECT_EQ(colWidthInView(5), 95);
    // Showing a hidden grid column gives back its width.
    grid.setColHidden(5, true);
    grid.setColHidden(5, false);
    EXPECT_EQ(colWidthInView(5), 95);
}

TEST_F(GridViewLayout, RowNumberColumnIsWideEnoughForTheLastRowNumber)
{
    // 100001 grid rows give 100000 model rows. The last header shows 100000, and the header widens
    // past 30 so that number fits.
    grid.setRowCount(100001);
    EXPECT_EQ(view.gridModel()->headerData(99999, Qt::Vertical).toInt(), 100000);
    const QFontMetrics fm(view.verticalHeader()->font());
    EXPECT_GE(view.verticalHeader()->width(), fm.horizontalAdvance(QStringLiteral("100000")));
    grid.setRowCount(11);
    // After shrinking back, the width is again that of grid column 0.
    EXPECT_EQ(view.verticalHeader()->width(), 30);
}

TEST_F(GridViewLayout, StructuralChangesKeepTheViewConsistent)
{
    GridTableModel *model = view.gridModel();
    for (int row = 1; row < grid.rowCount(); ++row)
        grid.setText(1, row, QString::number(row));
    view.setCurrentCell(3, 8);

    // Compares counts, the texts of column 1, every row height, the hidden states and the widths
    // of visible columns. ASSERT_EQ here only leaves the lambda, not the test.
    auto expectSameAsGrid = [&] {
        ASSERT_EQ(model->rowCount(), grid.rowCount() - 1);
        ASSERT_EQ(model->columnCount(), grid.colCount() - 1);
        ASSERT_EQ(view.verticalHeader()->count(), grid.rowCount() - 1);
        for (int row = 1; row < grid.rowCount(); ++row) {
            EXPECT_EQ(model->data(model->indexOf(1, row)).toString(), grid.text(1, row)) << row;
            EXPECT_EQ(rowHeightInView(row), grid.rowHeight(row)) << row;
        }
        for (int col = 1; col < grid.colCount(); ++col) {
            EXPECT_EQ(view.isColumnHidden(col - 1), grid.isColHidden(col)) << col;
            if (!grid.isColHidden(col)) {
                EXPECT_EQ(colWidthInView(col), grid.colWidth(col)) << col;
            }
        }
    };

    // Inserting 2 rows at 3 shifts row 4 by two.
    grid.insertRows(3, 2); // row 4 with its own height moves to row 6
    expectSameAsGrid();
    EXPECT_EQ(rowHeightInView(6), 45);
    // Deleting rows 2 to 4 moves the tall row from 6 to 3.
    grid.deleteRows(2, 3);
    expectSameAsGrid();
    // Hidden column 8 moves to 9, which is view column 8. Deleting column 3 moves it back.
    grid.insertCols(3, 1); // the hidden columns move right
    expectSameAsGrid();
    EXPECT_TRUE(view.isColumnHidden(8));
    grid.deleteCols(3, 1);
    expectSameAsGrid();

    // Rows put back whole (undo of a deletion) keep their own heights.
    GridRow tall = grid.rowData(2);
    tall.height = 60;
    grid.insertRowData(2, {tall});
    expectSameAsGrid();
    EXPECT_EQ(rowHeightInView(2), 60);

    // Inserting above the title row changes what the header shows.
    grid.insertRows(0, 1);
    expectSameAsGrid();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString());
    grid.deleteRows(0, 1);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T1"));
    expectSameAsGrid();
}

TEST_F(GridViewLayout, SuspendedRebuildIsShownWhenUpdatesResume)
{
    GridTableModel *model = view.gridModel();
    // The current cell becomes the top-left of the selection, (3,5).
    view.selectRect(QRect(QPoint(3, 5), QPoint(4, 7)));
    ASSERT_EQ(view.currentCell(), QPoint(3, 5));

    // Between beginUpdate and endUpdate the view is frozen. The model keeps 10 rows until
    // endUpdate rebuilds everything at once.
    grid.beginUpdate();
    EXPECT_FALSE(view.updatesEnabled()); // no painting of a half-built grid
    grid.clear(); // as loading a file does
    grid.setColCount(14);
    grid.setRowCount(2001);
    grid.setText(2, 0, QStringLiteral("项目名称"));
    grid.setText(2, 1500, QStringLiteral("深处"));
    grid.setColWidth(2, 150);
    grid.setColHidden(13, true);
    grid.setRowHeight(1500, 50);
    // The merge spans grid rows 3-4 and columns 2-4. In the view that is row 2, column 1, with
    // span 2 x 3.
    grid.addMergedArea(QRect(QPoint(2, 3), QPoint(4, 4)));
    EXPECT_EQ(model->rowCount(), 10); // the view still sees the old shape
    grid.endUpdate();

    EXPECT_TRUE(view.updatesEnabled());
    // 2001 grid rows give 2000 model rows, 14 columns give 13, and hidden column 13 is view column
    // 12.
    EXPECT_EQ(model->rowCount(), 2000);
    EXPECT_EQ(model->columnCount(), 13);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("项目名称"));
    EXPECT_EQ(model->data(model->indexOf(2, 1500)).toString(), QStringLiteral("深处"));
    EXPECT_EQ(colWidthInView(2), 150);
    EXPECT_TRUE(view.isColumnHidden(12));
    EXPECT_EQ(rowHeightInView(1500), 50);
    EXPECT_EQ(rowHeightInView(1499), grid.defaultRowHeight());
    EXPECT_EQ(view.rowSpan(2, 1), 2);
    EXPECT_EQ(view.columnSpan(2, 1), 3);
    // The user's place survives the rebuild.
    EXPECT_EQ(view.currentCell(), QPoint(3, 5));
    EXPECT_EQ(view.selectionRect(), QRect(QPoint(3, 5), QPoint(4, 7)));

    // Merges change with the grid; those in the fixed row are clipped.
    grid.clearMergedAreas();
    EXPECT_EQ(view.rowSpan(2, 1), 1);
    // The merge covers fixed row 0. Only grid rows 1-2 and columns 1-2 remain, which is view cell
    // (0,0) with span 2 x 2.
    grid.addMergedArea(QRect(QPoint(1, 0), QPoint(2, 2)));
    EXPECT_EQ(view.rowSpan(0, 0), 2);
    EXPECT_EQ(view.columnSpan(0, 0), 2);
}

TEST_F(GridViewLayout, PaintUsesTheOwnersColourSilverLinesAndStoredBackgrounds)
{
    ColorHooks hooks;
    hooks.grid = &grid;
    view.setHooks(&hooks);
    grid.setText(1, 5, QStringLiteral("*"));
    CellStyle green;
    green.background = QColor(0, 128, 0);
    grid.setCellStyle(3, 6, green);
    // Puts the current cell away from the sampled cells, so its highlight does not cover them.
    view.setCurrentCell(1, 1);

    GridTableModel *model = view.gridModel();
    // The model already asks the hook: row 5 has "*" in column 1, so (3,5) reports yellow.
    EXPECT_EQ(model->data(model->indexOf(3, 5), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));

    view.show();
    const QImage image = view.viewport()->grab().toImage();
    auto pixelIn = [&](int col, int row) {
        const QRect r = view.visualRect(model->indexOf(col, row));
        // Samples 2 pixels inside the right edge at the vertical centre. This avoids the grid line
        // at right()+1.
        return QColor(image.pixel(r.right() - 2, r.center().y()));
    };
    EXPECT_EQ(pixelIn(3, 5), QColor(Qt::yellow));
    EXPECT_EQ(pixelIn(7, 5), QColor(Qt::yellow));
    EXPECT_EQ(pixelIn(3, 6), QColor(0, 128, 0));
    // Row 7 has no hook colour and no stored style, so the palette's Base shows.
    EXPECT_EQ(pixelIn(3, 7), view.palette().color(QPalette::Base));

    // The selection looks the same when the grid does not have the focus.
    EXPECT_EQ(view.palette().color(QPalette::Inactive, QPalette::Highlight),
              view.palette().color(QPalette::Active, QPalette::Highlight));

    // The grid line to the right of the cell.
    const QRect r = view.visualRect(model->indexOf(3, 7));
    // The pixel just right of the cell is the vertical grid line, painted silver (0xc0,0xc0,0xc0).
    EXPECT_EQ(QColor(image.pixel(r.right() + 1, r.center().y())), QColor(0xc0, 0xc0, 0xc0));

    // The colour is decided when painting: changing the row's text recolours it.
    grid.setText(1, 5, QString());
    // Without "*" the hook returns the stored colour, which is unset here, so the brush is
    // invalid.
    EXPECT_FALSE(model->data(model->indexOf(3, 5), Qt::BackgroundRole).isValid());
    view.hide();
    view.setHooks(nullptr);
}

TEST_F(GridViewLayout, AreaOutsideTheCellsIsWorkSpace)
{
    DataGrid small;
    small.setColCount(3);
    small.setRowCount(3);
    GridView smallView;
    smallView.setGrid(&small);
    smallView.resize(600, 400);
    smallView.show();
    const QImage image = smallView.viewport()->grab().toImage();
    const QColor space = smallView.palette().color(QPalette::Dark);
    // Unless Dark differs from Base, the checks below could not tell work space from empty cells.
    ASSERT_NE(space, smallView.palette().color(QPalette::Base));
    const QRect last = smallView.visualRect(smallView.gridModel()->indexOf(2, 2));
    // 20 pixels right of and below the last cell (2,2) lie outside every cell of the 3 x 3 grid,
    // in a 600 x 400 view.
    EXPECT_EQ(image.pixel(last.right() + 20, last.center().y()), space.rgb()) << "right of the cells";
    EXPECT_EQ(image.pixel(last.center().x(), last.bottom() + 20), space.rgb()) << "below the cells";
    EXPECT_EQ(image.pixel(last.center()), smallView.palette().color(QPalette::Base).rgb());
}

TEST_F(GridViewLayout, DraggingARowNumberMovesTheRowInTheGrid)
{
    for (int row = 1; row <= 5; ++row)
        grid.setText(1, row, QStringLiteral("r%1").arg(row));
    view.show();
    QHeaderView *numbers = view.verticalHeader();
    auto centreOf = [&](int row) {
        // The point is in the vertical header's viewport: half the header width across, and the
        // middle of the section of grid row `row`.
        return QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row - 1) + numbers->sectionSize(row - 1) / 2);
    };
    auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
        QMouseEvent event(type, pos, numbers->viewport()->mapToGlobal(pos), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(numbers->viewport(), &event);
    };
    // Presses on row 2 and moves through row 3 with the button held, so the header treats it as a
    // drag.
    send(QEvent::MouseButtonPress, centreOf(2), Qt::LeftButton);
    send(QEvent::MouseMove, centreOf(3), Qt::LeftButton);
    // Past the middle of row 4: the dragged row goes below it.
    const QPoint onFour = centreOf(4) + QPoint(0, numbers->sectionSize(3) / 4);
    send(QEvent::MouseMove, onFour, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, onFour, Qt::NoButton);

    QStringList order;
    for (int row = 1; row <= 5; ++row)
        order << grid.text(1, row);
    // Row 2's text now sits after r3 and r4, so the move happened in the grid's data.
    EXPECT_EQ(order, QStringList({"r1", "r3", "r4", "r2", "r5"}));
    // The header's own section order is unchanged: visual index equals logical index for every
    // section, so the numbers stay in order.
    for (int section = 0; section < numbers->count(); ++section)
        ASSERT_EQ(numbers->visualIndex(section), section) << "the numbers stay 1, 2, 3 ...";
    EXPECT_EQ(view.currentCell().y(), 4) << "the moved row stays current";
    // Row 2 moved below row 4, so the rows between shift up by one, and tall row 4 is now row 3.
    EXPECT_EQ(rowHeightInView(3), 45) << "the tall row 4 moved up by one";
    view.hide();
}

TEST_F(GridViewLayout, RowsGrowToFitWrappedTextMeasuredWithTheViewsFont)
{
    view.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    CellStyle wrap;
    wrap.wrap = true;
    grid.setColumnStyle(5, wrap);
    grid.setColWidth(5, 80);
    // canFitRows needs a measurer, and the view gives one after setGrid. Without it, automatic
    // heights could not be computed.
    grid.setAutoRowHeight(true);
    ASSERT_TRUE(grid.canFitRows());

    const QString shortText = QStringLiteral("1+2");
    const QString longFormula = QStringLiteral("3.6*2.4+1.25*(3.5+4.75)*2+0.37*12.5*3");
    const QString chinese = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六");

    // "1+2" fits on one line at width 80, so the row keeps the default height and gets no height
    // of its own.
    grid.setText(5, 2, shortText);
    EXPECT_EQ(grid.rowHeight(2), grid.defaultRowHeight());
    EXPECT_FALSE(grid.hasOwnRowHeight(2));

    // A formula has no blanks; it still wraps, and the row grows with it.
    grid.setText(5, 3, longFormula);
    grid.setText(5, 5, chinese);
    EXPECT_GT(grid.rowHeight(3), 2 * grid.defaultRowHeight());
    EXPECT_GT(grid.rowHeight(5), 2 * grid.defaultRowHeight());
    EXPECT_EQ(rowHeightInView(3), grid.rowHeight(3));
    EXPECT_EQ(rowHeightInView(5), grid.rowHeight(5));

    // Larger text and narrower columns need more height; unwrapped text only
    // counts its line breaks.
    CellStyle big = wrap;
    big.fontSize = 18;
    EXPECT_GT(view.measureCellText(longFormula, big, 80), view.measureCellText(longFormula, wrap, 80));
    EXPECT_GT(view.measureCellText(longFormula, wrap, 50), view.measureCellText(longFormula, wrap, 200));
    const CellStyle noWrap;
    // Unwrapped text takes one line whatever its length, so the long formula measures the same as
    // "x". Only an explicit line break adds height.
    EXPECT_EQ(view.measureCellText(longFormula, noWrap, 50), view.measureCellText(QStringLiteral("x"), noWrap, 50));
    EXPECT_GT(view.measureCellText(QStringLiteral("a\nb"), noWrap, 50), view.measureCellText(QStringLiteral("a"), noWrap, 50));

    // Clearing the text shrinks the row back.
    grid.setText(5, 3, QString());
    // Clearing the text shrinks the row back to the default.
    EXPECT_EQ(grid.rowHeight(3), grid.defaultRowHeight());
}

TEST_F(GridViewLayout, ViewWithoutAGridOrOutlivingItIsHarmless)
{
    auto *temp = new DataGrid;
    temp->setColCount(3);
    temp->setRowCount(3);
    GridView other;
    other.setGrid(temp);
    EXPECT_TRUE(temp->canFitRows());
    // The view outlives its grid. After delete, the model is empty, there is no current cell
    // (-1,-1) and no edit can start. setCurrentCell is then just called with nothing to act on.
    delete temp;
    EXPECT_EQ(other.gridModel()->rowCount(), 0);
    EXPECT_EQ(other.currentCell(), QPoint(-1, -1));
    EXPECT_FALSE(other.editCurrent());
    other.setCurrentCell(2, 2);

    // A grid that outlives its view is left without the dead view's measurer.
    {
        GridView shortLived;
        shortLived.setGrid(&grid);
    }
    EXPECT_FALSE(grid.canFitRows());
}
