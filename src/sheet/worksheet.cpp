/*
 * Holds one worksheet's grid, its undo history over that grid, a status sink and a modified flag,
 * and picks row colours from the settings. Grid size changes set the flag through a handler, and
 * modifiedChanged is emitted only when the flag flips.
 */
#include "sheet/worksheet.h"

#include "app/settings.h"
#include "platform/statussink.h"
#include "sheet/columns.h"
#include "sheet/rowkind.h"
#include "sheet/worksheetlayout.h"

namespace tarvo {

namespace {
NullStatusSink gNullStatus;
}

Worksheet::Worksheet(const Settings &settings, QObject *parent)
    : QObject(parent), mSettings(settings), mHistory(mGrid), mStatus(&gNullStatus)
{
    mVarNames.append(QStringLiteral("0"));
    mVarValues.append(0.0L);
    worksheetlayout::configureGrid(mGrid, settings.rowHigh);
    // Installed after configureGrid, so the initial layout does not count as an edit. mModified is
    // then set to false directly, without emitting.
    mGrid.setSizeChangedHandler([this] { setModified(true); });
    mModified = false;
}

Worksheet::~Worksheet()
{
    // The handlers capture this; clearing them keeps the grid from calling into a worksheet that
    // is being destroyed.
    mGrid.setSizeChangedHandler({});
    mGrid.setTextChangedHandler({});
}

void Worksheet::setStatusSink(StatusSink *sink)
{
    // A null argument falls back to the shared do-nothing sink, so mStatus is never null and
    // callers need not check it.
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

QColor Worksheet::cellColor(int col, int row, const QColor &stored) const
{
    // The number columns and the header row keep their stored colour whatever the row kind.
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
