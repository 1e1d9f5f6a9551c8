/*
 * Edits a worksheet's ProjectProperties through a one-tab dialog. The constructor builds the named
 * widgets and fills the column list with ten checkable captions in a fixed order. If the context
 * has a child window, it loads the properties read from that sheet into the controls. BtnOKClick
 * gathers the controls into a fresh ProjectProperties, applies it to the sheet of the child the
 * context answers at that moment, and accepts. List row i stands for columnVisible[i] in both the
 * load and save loops, so the caption order must follow that array.
 */
#include "windows/tfrmpro.h"

#include "formula/numberformat.h"
#include "reports/projectproperties.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvo {

namespace {

// Sized by ProjectProperties::kColumnCount, so the compiler rejects more captions than there are
// columns.
const char16_t *const kColumnItems[ProjectProperties::kColumnCount] = {
    u"定额编号", u"项目名称", u"部位", u"变量", u"计算公式",
    u"数量",   u"单位",   u"基价", u"合价", u"备注",
};

// Names the widget and returns it as its own type, so creating and naming fit into one member
// initializer.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Only the close button hint is added, so the title bar shows no context-help button.
TFrmPro::TFrmPro(const SummaryContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      mContext(context),
      mTxtName(named(new QLineEdit, "txtname")),
      mTxtJsdw(named(new QLineEdit, "txtjsdw")),
      mTxtBzr(named(new QLineEdit, "txtbzr")),
      mTxtCaption(named(new QLineEdit, "txtcaption")),
      mCheckListBox1(named(new QListWidget, "CheckListBox1")),
      mComboBox1(named(new QComboBox, "ComboBox1")),
      mCheckBox1(named(new QCheckBox(QStringLiteral("打印建设单位")), "CheckBox1")),
      mCheckBox2(named(new QCheckBox(QStringLiteral("打印编制人")), "CheckBox2")),
      mCheckBox3(named(new QCheckBox(QStringLiteral("打印编制日期")), "CheckBox3"))
{
    setObjectName(QStringLiteral("FrmPro"));
    setWindowTitle(QStringLiteral("工程属性"));

    auto *info = new QGroupBox(QStringLiteral("工程信息"));
    auto *infoLayout = new QFormLayout(info);
    infoLayout->addRow(QStringLiteral("工程名称："), mTxtName);
    infoLayout->addRow(QStringLiteral("建设单位："), mTxtJsdw);
    infoLayout->addRow(QStringLiteral("编 制 人："), mTxtBzr);

    auto *columns = new QGroupBox(QStringLiteral("显示(打印)列"));
    auto *columnsLayout = new QVBoxLayout(columns);
    columnsLayout->addWidget(mCheckListBox1);
    // Every column starts unchecked and stays that way when there is no child window to load from.
    for (const char16_t *caption : kColumnItems) {
        auto *item = new QListWidgetItem(QString::fromUtf16(caption), mCheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }

    auto *report = new QGroupBox(QStringLiteral("报表设置"));
    auto *reportLayout = new QFormLayout(report);
    // Combo row i must match quantityFormats() entry i, which is read on OK, and formatIndex(),
    // which is used on load.
    mComboBox1->addItems(ProjectProperties::formatCaptions());
    reportLayout->addRow(QStringLiteral("小数位："), mComboBox1);
    reportLayout->addRow(QStringLiteral("报表标题："), mTxtCaption);
    reportLayout->addRow(mCheckBox1);
    reportLayout->addRow(mCheckBox2);
    reportLayout->addRow(mCheckBox3);

    auto *page = named(new QWidget, "TabSheet1");
    auto *pageLayout = new QGridLayout(page);
    pageLayout->addWidget(info, 0, 0, 1, 2);
    pageLayout->addWidget(columns, 1, 0);
    pageLayout->addWidget(report, 1, 1);
    auto *pages = named(new QTabWidget, "PageControl1");
    pages->addTab(page, QStringLiteral("基本属性"));

    auto *ok = named(new QPushButton(QStringLiteral("确定(&O)")), "BtnOK");
    ok->setDefault(true);
    auto *cancel = named(new QPushButton(QStringLiteral("取消(&C)")), "BtnCancel");
    connect(ok, &QPushButton::clicked, this, &TFrmPro::BtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    setFixedSize(367, 386);

    TFrmChild *child = mContext.child();
    // With no worksheet window the controls keep their defaults: empty texts, unchecked boxes and
    // the combo on its first item.
    if (!child)
        return;
    const ProjectProperties p = ProjectProperties::read(child->sheet());
    mTxtName->setText(p.projectName);
    mTxtJsdw->setText(p.client);
    mTxtBzr->setText(p.preparer);
    mTxtCaption->setText(p.reportTitle);
    mCheckBox1->setChecked(p.printClient);
    mCheckBox2->setChecked(p.printPreparer);
    mCheckBox3->setChecked(p.printDate);
    // item(i) relies on the list holding exactly kColumnCount rows, which the caption loop above
    // guarantees.
    for (int i = 0; i < ProjectProperties::kColumnCount; ++i)
        mCheckListBox1->item(i)->setCheckState(p.columnVisible[i] ? Qt::Checked : Qt::Unchecked);
    // formatIndex maps the stored number format back to its combo row.
    mComboBox1->setCurrentIndex(ProjectProperties::formatIndex(p.numberFormat));
}

void TFrmPro::BtnOKClick()
{
    // The child is looked up again at click time, so it may differ from the one loaded. With none,
    // nothing is applied, but the dialog still closes as accepted.
    if (TFrmChild *child = mContext.child()) {
        // Starts from a default-constructed record; any field not assigned below keeps its default
        // when applied.
        ProjectProperties p;
        p.projectName = mTxtName->text();
        p.client = mTxtJsdw->text();
        p.preparer = mTxtBzr->text();
        p.reportTitle = mTxtCaption->text();
        p.printClient = mCheckBox1->isChecked();
        p.printPreparer = mCheckBox2->isChecked();
        p.printDate = mCheckBox3->isChecked();
        for (int i = 0; i < ProjectProperties::kColumnCount; ++i)
            p.columnVisible[i] = mCheckListBox1->item(i)->checkState() == Qt::Checked;
        // The combo's current row picks the format by position in quantityFormats().
        p.numberFormat = quantityFormats().value(mComboBox1->currentIndex());
        p.apply(child->sheet());
    }
    // Accepts whether or not a sheet received the properties.
    accept();
}

} // namespace tarvo
