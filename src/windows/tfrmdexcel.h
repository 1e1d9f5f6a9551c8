#pragma once

#include "platform/datagrid.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QSpinBox;

namespace tarvo {

class GridView;
class Worksheet;

// The import dialog "导入EXCEL": loads one sheet of a workbook into
// ExcelGrid, maps sheet columns (letters) to worksheet fields in XGrid and
// brings the chosen rows into the worksheet below its current row
// (excelimport::importRows), ending with the full recalculation.
//
// The dialog asks for the file through `askFile` (empty: cancelled) and
// imports into the worksheet `target` returns when "导入" is pressed
// (nullptr: none open). Messages go through the Prompter. Created for each
// use; the loaded sheet and the mapping are not remembered.
class TFrmDExcel : public QDialog
{
    Q_OBJECT
public:
    TFrmDExcel(std::function<Worksheet *()> target, std::function<QString()> askFile,
               QWidget *parent = nullptr);
    ~TFrmDExcel() override;

    // The mapping letters of the seven fields, as typed.
    QStringList mappingLetters() const;
    const DataGrid &excelGrid() const { return mExcelData; }

    static QString openFilter();

private:
    void BtnOpenClick();
    void CBXSheetChange();
    void BtnImportClick();
    void loadSheet(const QString &path, int index);

    class MappingHooks;
    std::function<Worksheet *()> mTarget;
    std::function<QString()> mAskFile;
    DataGrid mExcelData;
    DataGrid mMapData;
    std::unique_ptr<MappingHooks> mHooks;
    QLineEdit *mTxtExcelFile;
    QComboBox *mCBXSheet;
    QSpinBox *mSpinBeginRow;
    QSpinBox *mSpinEndRow;
    GridView *mExcelGrid;
    GridView *mXGrid;
    QProgressBar *mProgress;
};

} // namespace tarvo
