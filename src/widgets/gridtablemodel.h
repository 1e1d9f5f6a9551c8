#pragma once

#include "platform/cellstyle.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>

#include <functional>

namespace tarvo {

class DataGrid;
class GridViewHooks;

// Item-model adapter over a DataGrid for the grid view. Model row r is grid
// row r + 1 and model column c is grid column c + 1: grid row 0 supplies the
// horizontal header titles, and the vertical header shows the row numbers.
//
// The adapter never changes the grid by itself: setData() hands the text to
// the writer (by default DataGrid::setText), which is how the view routes
// edits through its owner. Row and column counts are cached so the view sees
// consistent counts while the grid is suspended and being rebuilt.
class GridTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Extra role: bool, the cell's text wraps.
    static constexpr int WrapRole = Qt::UserRole + 1;

    explicit GridTableModel(QObject *parent = nullptr);

    void setGrid(DataGrid *grid);
    DataGrid *grid() const { return mGrid; }
    // Asked for each cell's background when it is painted (may be null).
    void setHooks(GridViewHooks *hooks) { mHooks = hooks; }
    // The font that cells with no font name or size of their own take.
    void setBaseFont(const QFont &font) { mBaseFont = font; }
    QFont baseFont() const { return mBaseFont; }
    // Background of the fixed row and column.
    void setFixedColor(const QColor &color) { mFixedColor = color; }

    using Writer = std::function<void(int col, int row, const QString &text)>;
    void setWriter(Writer writer) { mWriter = std::move(writer); }

    // Coordinates: (-1, -1) for an invalid index; an invalid index for cells in
    // the fixed row or column or outside the grid.
    static QPoint gridCell(const QModelIndex &index);
    QModelIndex indexOf(int col, int row) const;

    // The font and alignment a cell style stands for.
    static QFont cellFont(const CellStyle &style, const QFont &base);
    static Qt::Alignment cellAlignment(const CellStyle &style);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void connectGrid();
    QVariant roleData(int col, int row, const CellStyle &style, int role) const;
    void onCellsChanged(int left, int top, int right, int bottom);
    bool beginStructuralChange(int at);
    void onRowsAboutToBeInserted(int at, int count);
    void onRowsAboutToBeRemoved(int at, int count);
    void onColsAboutToBeInserted(int at, int count);
    void onColsAboutToBeRemoved(int at, int count);
    void onStructureChanged();
    void onAboutToReset();
    void onReset();

    QPointer<DataGrid> mGrid;
    GridViewHooks *mHooks = nullptr;
    Writer mWriter;
    QFont mBaseFont;
    QColor mFixedColor;
    int mRows = 0; // cached model counts
    int mCols = 0;
    // What the grid announced and the model must finish when it is done.
    enum class Pending { None, InsertRows, RemoveRows, InsertCols, RemoveCols, Reset };
    Pending mPending = Pending::None;
    bool mInReset = false;
};

} // namespace tarvo
