// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data/chem_data.h"
#include "data/reference_store.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui/management/frm_folder.h"

namespace tavrix {
namespace {

// With autoDefault off, pressing Enter in one of the dialog's boxes does not press this button.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds three sections: formula, folders and database. Then it wires the buttons and fills every
// box from the stored options. rsUpdateList and LoadDatabaseOptions run after the connections, so
// the server toggle handler sees the initial choice.
FrmSettings::FrmSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm设置"));
    setWindowTitle(QStringLiteral("设置式量计算和文件夹"));

    auto* formula = new QGroupBox(QStringLiteral("式量计算"), this);
    listSource_ = new QListWidget(formula);
    listSource_->setObjectName(QStringLiteral("ListSource"));
    // In the source list, selection itself is the "in use" mark that SaveAll stores. The
    // replacement list only displays the pair that sits on the same row.
    listSource_->setSelectionMode(QAbstractItemView::MultiSelection);
    listReplace_ = new QListWidget(formula);
    listReplace_->setObjectName(QStringLiteral("ListReplace"));
    listReplace_->setSelectionMode(QAbstractItemView::NoSelection);
    txtSource_ = new QLineEdit(formula);
    txtSource_->setObjectName(QStringLiteral("TxtSource"));
    txtReplace_ = new QLineEdit(formula);
    txtReplace_->setObjectName(QStringLiteral("TxtReplace"));
    check1_ = new QCheckBox(QStringLiteral("更正大小写"), formula);
    check1_->setObjectName(QStringLiteral("Check1"));
    autoSave_ = new QCheckBox(QStringLiteral("保存新化学式"), formula);
    autoSave_->setObjectName(QStringLiteral("ChkAutoSave"));
    auto* command5 = Button(formula, QStringLiteral("Command5"), QStringLiteral("保存"));
    auto* fl = new QGridLayout(formula);
    fl->addWidget(new QLabel(QStringLiteral("原字符串"), formula), 0, 0);
    fl->addWidget(new QLabel(QStringLiteral("替换字符串"), formula), 0, 1);
    fl->addWidget(listSource_, 1, 0);
    fl->addWidget(listReplace_, 1, 1);
    fl->addWidget(txtSource_, 2, 0);
    fl->addWidget(txtReplace_, 2, 1);
    fl->addWidget(check1_, 3, 0);
    fl->addWidget(autoSave_, 3, 1);
    fl->addWidget(new QLabel(QStringLiteral("选中的原字符串在式量计算时被替换"), formula), 4, 0);
    fl->addWidget(command5, 4, 1, Qt::AlignRight);

    auto* folders = new QGroupBox(QStringLiteral("文件夹"), this);
    list1_ = new QListWidget(folders);
    list1_->setObjectName(QStringLiteral("List1"));
    txtFolder_ = new QLineEdit(folders);
    txtFolder_->setObjectName(QStringLiteral("txtFolder"));
    command3_ = Button(folders, QStringLiteral("Command3"), QStringLiteral(">>"));
    command3_->setEnabled(false);
    auto* fo = new QGridLayout(folders);
    fo->addWidget(list1_, 0, 0, 1, 2);
    fo->addWidget(txtFolder_, 1, 0);
    fo->addWidget(command3_, 1, 1);

    auto* database = new QGroupBox(QStringLiteral("数据库"), this);
    database->setObjectName(QStringLiteral("fraDatabase"));
    optLocal_ = new QRadioButton(QString::fromUtf8(option::kLocalDatabase), database);
    optLocal_->setObjectName(QStringLiteral("OptLocal"));
    optServer_ = new QRadioButton(QString::fromUtf8(option::kServerDatabase), database);
    optServer_->setObjectName(QStringLiteral("OptServer"));
    const auto field = [database](const char* name) {
        auto* edit = new QLineEdit(database);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    txtHost_ = field("TxtDbHost");
    txtPort_ = field("TxtDbPort");
    // The validator accepts only whole numbers from 1 to 65535, but an empty box still passes.
    // StoreDatabaseOptions turns an empty port into the default.
    txtPort_->setValidator(new QIntValidator(1, 65535, txtPort_));
    txtDatabase_ = field("TxtDbName");
    txtUser_ = field("TxtDbUser");
    auto* kind = new QHBoxLayout;
    kind->addWidget(optLocal_);
    kind->addWidget(optServer_);
    kind->addStretch();
    auto* db = new QFormLayout(database);
    db->addRow(kind);
    db->addRow(QStringLiteral("主机"), txtHost_);
    db->addRow(QStringLiteral("端口"), txtPort_);
    db->addRow(QStringLiteral("数据库"), txtDatabase_);
    db->addRow(QStringLiteral("用户"), txtUser_);
    auto* note = new QLabel(QStringLiteral("密码不保存，连接服务器时询问。更改在下次启动时生效。"),
                            database);
    note->setWordWrap(true);
    db->addRow(note);

    auto* save = Button(this, QStringLiteral("CmdSave"), QStringLiteral("保存"));
    auto* cancel = Button(this, QStringLiteral("Command1"), QStringLiteral("取消"));
    auto* main = new QVBoxLayout(this);
    main->addWidget(formula, 3);
    main->addWidget(folders, 2);
    main->addWidget(database);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
    resize(520, 760);

    // Both lists scroll together, so a pair stays on one line.
    connect(listSource_->verticalScrollBar(), &QScrollBar::valueChanged,
            listReplace_->verticalScrollBar(), &QScrollBar::setValue);
    // The two options are stored even when no pair is typed. In that case StoreOptionsAndPair
    // returns false and the dialog stays open.
    connect(command5, &QPushButton::clicked, this, [this] {
        if (StoreOptionsAndPair()) accept();
    });
    connect(save, &QPushButton::clicked, this, [this] { SaveAll(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list1_, &QListWidget::currentRowChanged, this, [this] { FolderKeyChosen(); });
    connect(command3_, &QPushButton::clicked, this, [this] { PickFolder(); });
    // toggled fires only on a change of state, which is why LoadDatabaseOptions forces one.
    connect(optServer_, &QRadioButton::toggled, this, [this](bool server) {
        for (QLineEdit* edit : {txtHost_, txtPort_, txtDatabase_, txtUser_})
            edit->setEnabled(server);
    });

    ApplyFormColors(this);
    // Sets the initial selection of the source list from each row's in-use flag.
    rsUpdateList();
    check1_->setChecked(data::CaseCorrectionOn());
    autoSave_->setChecked(data::SaveNewFormulasOn());
    // Each item's text doubles as the option key for its folder, in FolderKeyChosen and
    // PickFolder.
    list1_->addItems(
        {QString::fromUtf8(option::kOpenFolder), QString::fromUtf8(option::kConductometricFolder),
         QString::fromUtf8(option::kStandardFolder), QString::fromUtf8(option::kResultFolder)});
    // The folder box cannot be typed into, so PickFolder is the only way to change it.
    SetTextBoxEditable(txtFolder_, false);
    LoadDatabaseOptions();
}

// Local case: the first call checks optServer_, which fires toggled(true) and enables the fields.
// Checking optLocal_ then unchecks its exclusive sibling, which fires toggled(false) and disables
// them. Without the first call, optServer_ would never toggle and the fields would stay enabled.
// Server case: optLocal_->setChecked(false) and optServer_->setChecked(true) change nothing, so
// the fields stay enabled.
void FrmSettings::LoadDatabaseOptions() {
    const bool server = Option(QString::fromUtf8(option::kDatabaseKind)) ==
                        QString::fromUtf8(option::kServerDatabase);
    optServer_->setChecked(true);  // toggles once, so that the fields follow the choice below
    optLocal_->setChecked(!server);
    optServer_->setChecked(server);
    txtHost_->setText(Option(QString::fromUtf8(option::kDatabaseHost)));
    txtPort_->setText(Option(QString::fromUtf8(option::kDatabasePort)));
    txtDatabase_->setText(Option(QString::fromUtf8(option::kDatabaseName)));
    txtUser_->setText(Option(QString::fromUtf8(option::kDatabaseUser)));
}

// Validates before writing anything, so a rejected server setting leaves every stored option as it
// was. All texts are stored trimmed.
bool FrmSettings::StoreDatabaseOptions() {
    const bool server = optServer_->isChecked();
    if (server &&
        (txtHost_->text().trimmed().isEmpty() || txtDatabase_->text().trimmed().isEmpty())) {
        ShowMessage(QStringLiteral("请填写数据库服务器的主机和数据库名称!"),
                    QStringLiteral("Tavrix"), MessageIcon::Warning);
        return false;
    }
    SetOption(QString::fromUtf8(option::kDatabaseKind),
              QString::fromUtf8(server ? option::kServerDatabase : option::kLocalDatabase));
    SetOption(QString::fromUtf8(option::kDatabaseHost), txtHost_->text().trimmed());
    const QString port = txtPort_->text().trimmed();
    SetOption(QString::fromUtf8(option::kDatabasePort),
              port.isEmpty() ? OptionDefault(QString::fromUtf8(option::kDatabasePort)) : port);
    SetOption(QString::fromUtf8(option::kDatabaseName), txtDatabase_->text().trimmed());
    SetOption(QString::fromUtf8(option::kDatabaseUser), txtUser_->text().trimmed());
    return true;
}

// Both lists are cleared and then appended row by row in the same order, so row i of one is the
// partner of row i of the other. Any selection the user made that was not stored is lost.
void FrmSettings::rsUpdateList() {
    listSource_->clear();
    listReplace_->clear();
    for (const data::ReplacementRow& row : data::ReplacementRows()) {
        auto* item = new QListWidgetItem(row.source, listSource_);
        item->setSelected(row.inUse);
        listReplace_->addItem(row.replacement);
    }
}

bool FrmSettings::StoreOptionsAndPair() {
    const bool caseCorrection = check1_->isChecked();
    const bool autoSave = autoSave_->isChecked();
    rsUpdateList();  // marks changed without "保存" below are not stored
    // Both flags are written as 0 or 1 under fixed ids 1 and 2, whatever happens to the pair
    // below.
    data::StoreSettings({{1, QStringLiteral("更正大小写"), caseCorrection ? 1 : 0},
                         {2, QStringLiteral("保存新化学式"), autoSave ? 1 : 0}});
    const QString source = txtSource_->text().trimmed();
    // An empty source box means no pair to store. The caller then does not close the dialog.
    if (source.isEmpty()) return false;
    // The normaliser finds its texts whatever their case, so "co" and "CO" are one entry.
    const auto existing = data::FindReplacementSource(source);
    // A duplicate source is stored only if the user answers "Yes". The found entry is handed to
    // StoreReplacement along with the new texts.
    if (existing &&
        Prompt().Message(QStringLiteral("原字符串已存在，要保存吗?"), QStringLiteral("添加"),
                         MessageIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;
    if (!data::StoreReplacement(existing, source, txtReplace_->text().trimmed())) {
        ShowMessage(QStringLiteral("保存出现错误，请检查输入!"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
        return false;
    }
    // Refills the lists so the new pair shows, with the in-use marks as stored.
    rsUpdateList();
    return true;
}

// Order matters. The marks are read from the current selection before StoreOptionsAndPair calls
// rsUpdateList, which would reset the selection to the stored flags. A failed database check stops
// everything and keeps the dialog open. The pair's result is ignored, so the dialog closes even
// when no pair was typed.
void FrmSettings::SaveAll() {
    if (!StoreDatabaseOptions()) return;
    QVector<bool> marks;
    // Marks go by row index, one per source row, in the order rsUpdateList built the list.
    for (int i = 0; i < listSource_->count(); ++i) marks << listSource_->item(i)->isSelected();
    data::StoreReplacementMarks(marks);
    StoreOptionsAndPair();
    accept();
}

// A row of -1, for example while list1_ is being filled, gives no current item. The ">>" button is
// then disabled and the box is left as it was.
void FrmSettings::FolderKeyChosen() {
    QListWidgetItem* item = list1_->currentItem();
    command3_->setEnabled(item != nullptr);
    if (!item) return;
    const QString folder = Option(item->text());
    txtFolder_->setText(folder);
    txtFolder_->setToolTip(folder);
}

// Passes the key and the shown folder to PickFolderSetting and shows whatever folder it returns.
void FrmSettings::PickFolder() {
    QListWidgetItem* item = list1_->currentItem();
    if (!item) return;
    const QString folder = PickFolderSetting(item->text(), txtFolder_->text());
    txtFolder_->setText(folder);
    txtFolder_->setToolTip(folder);
}

}  // namespace tavrix
