#pragma once

#include "formula/tcalcclass.h"
#include "platform/datagrid.h"
#include "platform/gridhistory.h"
#include "worksheet/documentinfo.h"
#include "worksheet/summarycache.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QVector>

#include <memory>

namespace tarvo {

class NameIndex;
class StatusSink;
struct Settings;

// One worksheet document: its grid, undo history, variable table, number
// format, modified flag and recalculation state. It never opens a window: it
// asks through the Prompter and reports through a StatusSink. The worksheet
// window shows it and forwards the grid's events.
class Worksheet : public QObject
{
    Q_OBJECT
public:
    // The document part of window creation: the grid is configured from the
    // settings (row height, font, wrapping columns); the document is unmodified.
    explicit Worksheet(const Settings &settings, QObject *parent = nullptr);
    ~Worksheet() override;

    DataGrid &grid() { return mGrid; }
    const DataGrid &grid() const { return mGrid; }
    GridHistory &history() { return mHistory; }
    const Settings &settings() const { return mSettings; }

    // Where editing and long passes report; never null (a null sink at first).
    StatusSink &status() const { return *mStatus; }
    void setStatusSink(StatusSink *sink);

    bool isModified() const { return mModified; }
    void setModified(bool modified);

    // The format of computed quantities ("0.######", "0.00" … "0.00000").
    const QString &numberFormat() const { return mNumberFormat; }
    void setNumberFormat(const QString &format) { mNumberFormat = format; }

    // The evaluator of this worksheet.
    TCalcClass &calc() { return mCalc; }

    // The variable table of a recalculation pass: entry 0 is the reserved
    // name "0" with value 0. Its version changes whenever the table is
    // rebuilt, so the evaluator takes the names again only when they may
    // differ. A single evaluation outside a pass looks up only the names its
    // formula uses, through nameIndex().
    const QStringList &varNames() const { return mVarNames; }
    const QVector<long double> &varValues() const { return mVarValues; }
    void setVariableTable(QStringList names, QVector<long double> values);
    quint64 variableTableVersion() const { return mVarVersion; }
    quint64 calcVariablesVersion() const { return mCalcVarVersion; }
    void setCalcVariablesVersion(quint64 version) { mCalcVarVersion = version; }

    // The variable names of the grid, kept in step with every write: the
    // SUM function and single evaluations look rows up in it.
    NameIndex &nameIndex() { return *mNames; }
    // Summaries of subtotal rows a pass worked out ahead; kept in step with
    // every write, emptied when a pass ends.
    SummaryCache &summaryCache() { return mSummaries; }

    // Set while a whole-sheet recalculation pass runs.
    bool recalculating() const { return mRecalcFlag != 0; }
    void setRecalculating(bool on) { mRecalcFlag = on ? 1 : 0; }
    int normLookupResult() const { return mNormLookupResult; }
    void setNormLookupResult(int result) { mNormLookupResult = result; }

    // The grid's current cell as the window last reported it (column, row).
    QPoint currentCell() const { return mCurrent; }
    void setCurrentCell(int col, int row) { mCurrent = QPoint(col, row); }

    // The content of a new worksheet.
    void applyNewContent();
    // The document part of showing the window: the number format starts as
    // "0.######".
    void onShown();

    DocumentInfo documentInfo() const;
    void setDocumentInfo(const DocumentInfo &info);

    // What a change of a cell's text sets off, by the user or the system:
    // column 4 colours or refuses a variable name, column 5 evaluates the row.
    void handleTextChanged(int col, int row);

    // The background of a cell at paint time: row kinds colour whole data
    // rows outside column 0; other cells keep their stored background.
    QColor cellColor(int col, int row, const QColor &stored) const;

signals:
    void modifiedChanged(bool modified);
    // The document wants the view to make (col, row) current.
    void currentCellRequested(int col, int row);

private:
    const Settings &mSettings;
    DataGrid mGrid;
    GridHistory mHistory;
    StatusSink *mStatus;
    TCalcClass mCalc;
    QStringList mVarNames;
    QVector<long double> mVarValues;
    quint64 mVarVersion = 1;
    quint64 mCalcVarVersion = 0;
    std::unique_ptr<NameIndex> mNames;
    SummaryCache mSummaries;
    QString mNumberFormat;
    QPoint mCurrent{1, 1};
    bool mModified = false;
    int mRecalcFlag = 0;
    int mNormLookupResult = 0;
};

} // namespace tarvo
