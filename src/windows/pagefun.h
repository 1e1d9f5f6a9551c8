#pragma once

#include <QPoint>
#include <QPointer>
#include <QTabWidget>

class QListWidget;
class QListWidgetItem;

namespace tarvo {

class GridView;

// The insertion pop-up of a worksheet window: three pages of text to insert
// into the formula being edited (system functions, the worksheet's
// variables, the formula templates of Formula.dat). Hidden until openAt();
// picking an entry (double-click, Enter or Space) appends it to the editor's
// text, stores the cell (so the row is evaluated) and goes on editing it with
// the caret at the end. The lists come from sheet/insertionlists.h.
//
// While the pop-up is open the cell's editor stays open with its text: the
// focus moving into the pop-up does not end the edit. The pop-up hides when
// the focus leaves it and gives the focus back to the grid.
class PageFun : public QTabWidget
{
    Q_OBJECT
public:
    static constexpr int kGapBelowCell = 6;
    static constexpr int kExtraWidth = 20;
    static constexpr int kHeight = 200;

    // grid: the worksheet grid the pop-up serves; parent: the widget it is
    // placed in, over the grid.
    PageFun(GridView *grid, QWidget *parent);
    ~PageFun() override;

    // Opens the pop-up under the grid's cell (col, row), whose editor is open:
    // refills the variable and template lists, shows the page that was active
    // last time and focuses its list.
    void openAt(int col, int row);
    bool isOpen() const { return mOpen; }

    QListWidget *functionList() const { return mLBxFun; }
    QListWidget *variableList() const { return mLBxVar; }
    QListWidget *customList() const { return mListCustom; }

    // Picks the entry `row` of one of the lists, as a double-click would.
    void pick(QListWidget *list, int row);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QListWidget *addList(const char *pageName, const char *listName, const QString &caption);
    void refill();
    void placeUnder(int col, int row);
    // Hides the pop-up and gives the focus back to the cell's editor (or the grid).
    void hidePopup();
    void onFocusChanged(QWidget *old, QWidget *now);
    QListWidget *currentList() const;
    bool holdsFocus(const QWidget *widget) const;
    void insertAndContinue(const QString &inserted);

    GridView *mGrid;
    QListWidget *mLBxFun;
    QListWidget *mLBxVar;
    QListWidget *mListCustom;
    QPointer<QWidget> mEditor; // the cell's editor while the pop-up is open
    QPoint mCell{-1, -1};
    bool mOpen = false;
};

} // namespace tarvo
