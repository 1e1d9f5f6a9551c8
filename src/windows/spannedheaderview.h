#pragma once

#include "tools/handbooktable.h"

#include <QHeaderView>
#include <QVector>

namespace tarvo {

// A horizontal header of one or more rows whose cells may span columns and
// rows (the handbook's two-row headers). The sections are the table's
// columns as usual; the header only draws the cells over them. Header
// columns count from 1, so cell column c lies over section c - 1.
class SpannedHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    explicit SpannedHeaderView(QWidget *parent = nullptr);

    void setCells(int rows, const QVector<HandbookHeader> &cells);
    int rows() const { return mRows; }
    const QVector<HandbookHeader> &cells() const { return mCells; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mRows = 1;
    QVector<HandbookHeader> mCells;
};

} // namespace tarvo
