/*
 * Drives an import from a workbook into a worksheet. BtnOpenClick asks for a path, and loadSheet
 * reads the sheet chosen in CBXSheet into mExcelData, shown read-only in ExcelGrid, then sets the
 * end row from its size; a later sheet choice reloads from the same path. mMapData holds a header
 * row and one row per field, and MappingHooks limits editing to its letter column. BtnImportClick
 * collects those letters and stops if none is mapped. It then asks for the target worksheet and
 * passes the data, letters and row range to excelimport::importRows, stepping the progress bar on
 * each callback, then accepts.
 */
#include "windows/tfrmdexcel.h"

#include "excel/excelfile.h"
#include "excel/gridexchange.h"
#include "platform/prompter.h"
#include "reports/excelimport.h"
#include "widgets/gridview.h"
#include "widgets/gridviewhooks.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace tarvo {

namespace {

// XGrid: grid column 1 names the field, column 2 takes the letter; grid
// column 0 is the row-number column, not shown.
constexpr int kFieldCol = 1;
constexpr int kLetterCol = 2;

} // namespace

// Only the upper-case letters A-Z reach a letter cell; every other key,
// Backspace included, is dropped. The list offers "A" to "N".
class TFrmDExcel::MappingHooks : public GridViewHooks
{
public:
    explicit MappingHooks(DataGrid &grid) : mGrid(grid) {}

    // Only the letter column gets an editor: an editable list from A to N with nothing selected,
    // so an empty cell does not open showing A, and letters past N can still be typed.
    QWidget *cellEditor(int col, int row, QWidget *parent) override
    {
        (void)row;
        if (col != kLetterCol)
            return nullptr;
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("XGridLetters"));
        box->setEditable(true);
        for (char c = 'A'; c <= 'N'; ++c)
            box->addItem(QString(QLatin1Char(c)));
        box->setCurrentIndex(-1);
        return box;
    }
    // A list editor yields its current text, whether typed or picked; any other editor keeps the
    // text it was given.
    QString editorSaveCell(int col, int row, QWidget *editor, const QString &text) override
    {
        (void)col;
        (void)row;
        if (auto *box = qobject_cast<QComboBox *>(editor))
            return box->currentText();
        return text;
    }
    // Row 0 holds the headers, so only the field rows of the letter column can be edited.
    bool cellCanEdit(int col, int row) override { return col == kLetterCol && row >= 1; }
    bool editorKeyPressed(int col, int row, QKeyEvent *event) override
    {
        (void)col;
        (void)row;
        return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    }
    bool editorAcceptsKey(int col, int row, QChar ch) override
    {
        (void)col;
        (void)row;
        // Case matters: typing c is refused, C passes.
        return ch >= u'A' && ch <= u'Z';
    }
    // Writes straight into mMapData, where mappingLetters reads the mapping back.
    void commitCellText(int col, int row, const QString &text) override { mGrid.setText(col, row, text); }

private:
    DataGrid &mGrid;
};

// mHooks takes a reference to mMapData, which is declared before mHooks and so is already
// constructed when this initializer runs.
TFrmDExcel::TFrmDExcel(std::function<Worksheet *()> target, std::function<QString()> askFile,
                       QWidget *parent)
    : QDialog(parent), mTarget(std::move(target)), mAskFile(std::move(askFile)),
      mHooks(std::make_unique<MappingHooks>(mMapData))
{
    setObjectName(QStringLiteral("TFrmDExcel"));
    setWindowTitle(QStringLiteral("导入EXCEL"));
    setFixedSize(626, 446);

    auto label = [this](const QString &text, int x, int y) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, 70, 22);
        return l;
    };
    label(QStringLiteral("EXCEL文件："), 8, 10);
    mTxtExcelFile = new QLineEdit(this);
    mTxtExcelFile->setObjectName(QStringLiteral("TxtExcelFile"));
    mTxtExcelFile->setReadOnly(true);
    mTxtExcelFile->setGeometry(80, 10, 440, 22);
    auto *open = new QPushButton(QStringLiteral("打开文件"), this);
    open->setObjectName(QStringLiteral("BtnOpenFile"));
    open->setGeometry(530, 9, 86, 24);

    label(QStringLiteral("工 作 表："), 8, 40);
    mCBXSheet = new QComboBox(this);
    mCBXSheet->setObjectName(QStringLiteral("CBXSheet"));
    // Fixed entries Sheet1 to Sheet10. loadSheet gets the zero-based index, so Sheet3 asks for
    // sheet index 2 whether or not the workbook has that many.
    for (int i = 1; i <= 10; ++i)
        mCBXSheet->addItem(QStringLiteral("Sheet%1").arg(i));
    mCBXSheet->setGeometry(80, 40, 110, 22);
    label(QStringLiteral("开始行："), 210, 40);
    mSpinBeginRow = new QSpinBox(this);
    mSpinBeginRow->setObjectName(QStringLiteral("SpinBeginRow"));
    mSpinBeginRow->setRange(1, 10000);
    mSpinBeginRow->setGeometry(270, 40, 80, 22);
    label(QStringLiteral("结束行："), 370, 40);
    mSpinEndRow = new QSpinBox(this);
    mSpinEndRow->setObjectName(QStringLiteral("SpinEndRow"));
    mSpinEndRow->setRange(1, 30000);
    mSpinEndRow->setGeometry(430, 40, 80, 22);

    const QStringList fields = excelimport::fieldNames();
    mMapData.setColCount(3);
    // One header row plus one row per field: field f sits on row f + 1, the layout mappingLetters
    // relies on.
    mMapData.setRowCount(excelimport::kFieldCount + 1);
    mMapData.setText(kFieldCol, 0, QStringLiteral("字段"));
    mMapData.setText(kLetterCol, 0, QStringLiteral("列对应标题"));
    mMapData.setColWidth(kFieldCol, 60);
    mMapData.setColWidth(kLetterCol, 70);
    CellStyle fieldStyle;
    fieldStyle.locked = true;
    mMapData.setColumnStyle(kFieldCol, fieldStyle);
    CellStyle letterStyle;
    letterStyle.hAlign = HAlign::Center;
    mMapData.setColumnStyle(kLetterCol, letterStyle);
    for (int f = 0; f < fields.size(); ++f)
        mMapData.setText(kFieldCol, f + 1, fields[f]);
    mXGrid = new GridView(this);
    mXGrid->setObjectName(QStringLiteral("XGrid"));
    mXGrid->setGrid(&mMapData);
    mXGrid->setHooks(mHooks.get());
    mXGrid->verticalHeader()->hide();
    mXGrid->setGeometry(8, 72, 150, 320);

    mExcelGrid = new GridView(this);
    mExcelGrid->setObjectName(QStringLiteral("ExcelGrid"));
    mExcelGrid->setGrid(&mExcelData);
    mExcelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mExcelGrid->setGeometry(166, 72, 452, 320);

    mProgress = new QProgressBar(this);
    mProgress->setObjectName(QStringLiteral("ProgressBar1"));
    mProgress->setGeometry(8, 404, 400, 18);
    mProgress->hide();
    auto *import = new QPushButton(QStringLiteral("导入"), this);
    import->setObjectName(QStringLiteral("BtnImport"));
    import->setGeometry(440, 404, 80, 26);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setGeometry(530, 404, 80, 26);

    connect(open, &QPushButton::clicked, this, &TFrmDExcel::BtnOpenClick);
    connect(mCBXSheet, &QComboBox::activated, this, &TFrmDExcel::CBXSheetChange);
    connect(import, &QPushButton::clicked, this, &TFrmDExcel::BtnImportClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Without these deletes the views would live on as QObject children until the QDialog base
// destructor runs, after mHooks, mMapData and mExcelData are already destroyed.
TFrmDExcel::~TFrmDExcel()
{
    // The views go before the grids and hooks they show.
    delete mXGrid;
    delete mExcelGrid;
}

QString TFrmDExcel::openFilter()
{
    return QStringLiteral("Excel文件(*.xls *.xlsx)|*.xls;*.xlsx");
}

// Empty cells give empty strings, so position i of the list always belongs to field i.
QStringList TFrmDExcel::mappingLetters() const
{
    QStringList letters;
    for (int f = 0; f < excelimport::kFieldCount; ++f)
        letters << mMapData.text(kLetterCol, f + 1);
    return letters;
}

void TFrmDExcel::loadSheet(const QString &path, int index)
{
    excel::LoadedSheet loaded;
    QString error;
    switch (excel::excelfile::load(path, index, &loaded, &error)) {
    case excel::ReadStatus::Failed:
        // On failure the path field and the loaded rows stay as they were.
        Prompter::instance().information(error);
        return;
    case excel::ReadStatus::NoSuchSheet:
        // A missing sheet still records the path, so choosing another sheet retries the same file.
        // It also clears the old rows so they cannot be imported. Sheet5 of a three-sheet workbook
        // reports 5 and 3.
        mTxtExcelFile->setText(path);
        mExcelData.clear();
        Prompter::instance().information(QStringLiteral("工作簿中没有第 %1 个工作表（共 %2 个）。")
                                             .arg(index + 1)
                                             .arg(loaded.sheetNames.size()));
        return;
    case excel::ReadStatus::Ok:
        break;
    }
    mTxtExcelFile->setText(path);
    excel::fillGridFromSheet(loaded.sheet, mExcelData);
    // The end row becomes the grid's row count minus one, at least 1: 21 grid rows give 20, and an
    // empty grid gives 1.
    mSpinEndRow->setValue(qMax(1, mExcelData.rowCount() - 1));
}

void TFrmDExcel::BtnOpenClick()
{
    // An empty askFile or an empty path counts as cancelled and loads nothing.
    const QString path = mAskFile ? mAskFile() : QString();
    if (!path.isEmpty())
        loadSheet(path, mCBXSheet->currentIndex());
}

void TFrmDExcel::CBXSheetChange()
{
    // Before a file was opened there is nothing to load.
    if (!mTxtExcelFile->text().isEmpty())
        loadSheet(mTxtExcelFile->text(), mCBXSheet->currentIndex());
}

void TFrmDExcel::BtnImportClick()
{
    const QStringList letters = mappingLetters();
    // With no mapped field the dialog stays open so the letters can be fixed.
    if (excelimport::mappedCount(letters) == 0) {
        Prompter::instance().information(QStringLiteral("没有对应列的标题字段符号，请重新对应列的关系？"));
        return;
    }
    // With no target worksheet the dialog stays open and nothing is shown.
    Worksheet *sheet = mTarget ? mTarget() : nullptr;
    if (!sheet)
        return;
    // One step per row: begin 5 and end 20 give 16. A begin past the end clamps to 0, and a 0-to-0
    // range makes QProgressBar show a busy indicator.
    mProgress->setRange(0, qMax(0, mSpinEndRow->value() - mSpinBeginRow->value() + 1));
    mProgress->setValue(0);
    mProgress->show();
    excelimport::importRows(*sheet, mExcelData, letters, mSpinBeginRow->value(), mSpinEndRow->value(),
                            [this] { mProgress->setValue(mProgress->value() + 1); });
    // The dialog closes only after importRows has returned.
    accept();
}

} // namespace tarvo
