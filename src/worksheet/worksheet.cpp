/*
 * Ties one worksheet's grid, undo history, name index and summary cache together. The constructor
 * installs grid callbacks so that each write updates the index and cache, each text change goes to
 * handleTextChanged, and each history step marks the document modified; the destructor removes
 * them all first. Text changes in the formula column re-evaluate the row, and those in the
 * variable column colour or refuse the name. cellColor picks backgrounds from the row's kind.
 */
#include "worksheet/worksheet.h"

#include "settings/settings.h"
#include "worksheet/bulkedit.h"
#include "worksheet/nameindex.h"
#include "worksheet/rowengine.h"
#include "platform/prompter.h"
#include "platform/statussink.h"
#include "worksheet/columns.h"
#include "worksheet/rowkind.h"
#include "worksheet/worksheetlayout.h"

#include <QUndoStack>

#include <algorithm>

namespace tarvo {

namespace {
NullStatusSink gNullStatus;
}

Worksheet::Worksheet(const Settings &settings, QObject *parent)
    : QObject(parent), mSettings(settings), mHistory(mGrid), mStatus(&gNullStatus),
      mNames(std::make_unique<NameIndex>(mGrid))
{
    // Each write reaches both the name index and the summary cache, so neither can hold entries
    // older than the grid.
    mGrid.setTextWriteObserver([this](int col, int row, const QString &previous) {
        mNames->textWritten(col, row, previous);
        mSummaries.textWritten(row);
    });
    mGrid.setRowShiftObserver([this](int at, int count, quint64 before, quint64 after) {
        mNames->rowsShifted(at, count, before, after);
    });
    // Entry 0 of the variable table is the reserved name "0" with value 0.
    mVarNames.append(QStringLiteral("0"));
    mVarValues.append(0.0L);
    worksheetlayout::configureGrid(mGrid, settings.rowHigh);
    mGrid.setSizeChangedHandler([this] { setModified(true); });
    mGrid.setTextChangedHandler([this](int col, int row) { handleTextChanged(col, row); });
    mHistory.setBulkWriter([this](const QVector<CellEdit> &edits) { rewriteCellsAsOneStep(*this, edits); });
    // Every step done or undone in the history changes the user's texts, in
    // whatever column, also when it wrote under an update lock and raised no
    // text-change notification (pastes, replace all).
    QObject::connect(mHistory.stack(), &QUndoStack::indexChanged, this, [this] { setModified(true); });
    // Assigned directly after all handlers are installed, so a new document starts unmodified
    // without emitting modifiedChanged.
    mModified = false;
}

Worksheet::~Worksheet()
{
    // The history is cleared as it goes, which must not mark a document
    // that is being destroyed, nor reach its window, already gone.
    QObject::disconnect(mHistory.stack(), nullptr, this, nullptr);
    // mNames and mSummaries are declared after the grid and history and so are destroyed before
    // them; removing the callbacks keeps later grid or history activity from reaching them.
    mHistory.setBulkWriter({});
    mGrid.setTextWriteObserver({});
    mGrid.setRowShiftObserver({});
    mGrid.setSizeChangedHandler({});
    mGrid.setTextChangedHandler({});
}

void Worksheet::setVariableTable(QStringList names, QVector<long double> values)
{
    mVarNames = std::move(names);
    mVarValues = std::move(values);
    // A new version tells the evaluator to take the names again.
    ++mVarVersion;
}

void Worksheet::setStatusSink(StatusSink *sink)
{
    // A null sink falls back to the shared do-nothing sink, so status() never dereferences null.
    mStatus = sink ? sink : &gNullStatus;
}

void Worksheet::setModified(bool modified)
{
    if (mModified == modified)
        return;
    mModified = modified;
    emit modifiedChanged(modified);
}

void Worksheet::applyNewContent()
{
    worksheetlayout::applyNewContent(mGrid);
}

void Worksheet::onShown()
{
    mNumberFormat = QStringLiteral("0.######");
}

DocumentInfo Worksheet::documentInfo() const
{
    return DocumentInfo::parse(mGrid.text(col::kSystem, 0));
}

void Worksheet::setDocumentInfo(const DocumentInfo &info)
{
    mGrid.setText(col::kSystem, 0, info.toRecord());
}

void Worksheet::handleTextChanged(int col, int row)
{
    // Row 0 holds the document record in the system column and is never evaluated or coloured.
    if (row < 1)
        return;
    if (col == col::kFormula) {
        EvaluateRow(*this, row);
        return;
    }
    if (col != col::kVariable)
        return;
    const QString &name = mGrid.text(col, row);
    CellStyle style = mGrid.cellStyle(col, row);
    if (name.trimmed().isEmpty()) {
        style.background = QColor();
        mGrid.setCellStyle(col, row, style);
        return;
    }
    // Checked on the untrimmed text, so "12 " is coloured as a name, while "12" is refused.
    const bool digitsOnly = std::all_of(name.cbegin(), name.cend(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitsOnly) {
        style.background = mSettings.variable.toColor();
        mGrid.setCellStyle(col, row, style);
        return;
    }
    // A name of digits alone is cleared and its background reset, and the view is asked to move to
    // the cell.
    Prompter::instance().information(
        QStringLiteral("\"Tarvo工程量计算稿\"不允许定义单独数字为变量?"));
    mGrid.setText(col, row, QString());
    style.background = QColor();
    mGrid.setCellStyle(col, row, style);
    setCurrentCell(col, row);
    emit currentCellRequested(col, row);
}

QColor Worksheet::cellColor(int col, int row, const QColor &stored) const
{
    // Columns up to kNumber and row 0 keep their stored colour; SummaryLine and SubByPlace rows
    // share the sub colour.
    if (col <= col::kNumber || row <= 0)
        return stored;
    switch (rowKind(mGrid, row)) {
    case RowKind::Plain:
        return stored;
    case RowKind::Chapter:
        return mSettings.chapter.toColor();
    case RowKind::SummaryLine:
    case RowKind::SubByPlace:
        return mSettings.sub.toColor();
    case RowKind::SubCoordinated:
        return mSettings.suj.toColor();
    case RowKind::SubByName:
        return mSettings.sun.toColor();
    }
    return stored;
}

} // namespace tarvo
