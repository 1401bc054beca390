// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_folder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Appends "/" unless the path is empty or already ends with one: "/home/a" gives "/home/a/", "C:/"
// stays as it is, and "" stays empty.
QString WithSlash(QString path) {
    if (!path.isEmpty() && !path.endsWith('/')) path += '/';
    return path;
}

}  // namespace

FrmFolder::FrmFolder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFolder"));
    setWindowTitle(QStringLiteral("设置文件夹"));
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("Drive1"));
    // Only valid, ready volumes are listed; each item's data is its root path, which DriveChosen
    // reads and StartAt finds with findData.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        drive_->addItem(volume.rootPath(), volume.rootPath());
    }
    model_ = new QFileSystemModel(this);
    // The model lists directories only, without the "." and ".." entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // An empty root path lets the model cover the whole file system, so any listed volume's root
    // can become the view's root index.
    model_->setRootPath(QString());
    dir_ = new QTreeView(this);
    dir_->setObjectName(QStringLiteral("Dir1"));
    dir_->setModel(model_);
    // Only the name column stays visible.
    for (int c = 1; c < model_->columnCount(); ++c) dir_->hideColumn(c);
    dir_->header()->hide();
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    makeFolder_ = new QPushButton(QStringLiteral("新建文件夹"), this);
    makeFolder_->setObjectName(QStringLiteral("CmdNewFolder"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("CmdCancel"));

    auto* frame = new QGroupBox(QStringLiteral("选择文件夹"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(drive_);
    frameLayout->addWidget(dir_, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(frame, 1);
    main->addWidget(text1_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeFolder_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
    resize(460, 440);

    connect(drive_, &QComboBox::currentIndexChanged, this, [this] { DriveChosen(); });
    connect(dir_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { FolderChosen(); });
    connect(text1_, &QLineEdit::textChanged, this, [this] { PathChanged(); });
    connect(makeFolder_, &QPushButton::clicked, this, [this] { MakeFolder(); });
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Clearing SetFolder on cancel makes PickFolderSetting fall back to the current folder.
        SetFolder.clear();
        reject();
    });
    ApplyFormColors(this);
    // Roots the view on the first listed volume and sets the 新建文件夹 button for the still empty path
    // box.
    DriveChosen();
    PathChanged();
}

void FrmFolder::DriveChosen() {
    const QString root = drive_->currentData().toString();
    // With no volumes listed the view keeps its default root.
    if (root.isEmpty()) return;
    dir_->setRootIndex(model_->index(root));
}

void FrmFolder::StartAt(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    // A folder that does not exist leaves the dialog on the first volume with nothing selected.
    if (!QFileInfo(path).isDir()) return;
    const QString root = QStorageInfo(path).rootPath();
    const int drive = drive_->findData(root);
    // The root path must match a listed item exactly; otherwise the volume stays as it is, but the
    // folder is still looked up.
    if (drive >= 0) drive_->setCurrentIndex(drive);
    SelectFolder(path);
}

void FrmFolder::SelectFolder(const QString& folder) {
    const QModelIndex index = model_->index(QDir::cleanPath(folder));
    // A path the model gives no valid index for leaves the selection unchanged.
    if (!index.isValid()) return;
    dir_->setCurrentIndex(index);
    dir_->scrollTo(index);
}

QString FrmFolder::SelectedFolder() const {
    const QModelIndex index = dir_->currentIndex();
    return index.isValid() ? model_->filePath(index) : QString();
}

// Setting the box fires textChanged, so PathChanged runs and disables 新建文件夹 for the existing
// folder just chosen.
void FrmFolder::FolderChosen() { text1_->setText(WithSlash(SelectedFolder())); }

void FrmFolder::PathChanged() {
    const QString path = text1_->text().trimmed();
    // Enabled only for a non-empty path that is not an existing directory; a relative path is
    // checked against the working directory.
    makeFolder_->setEnabled(!path.isEmpty() && !QFileInfo(path).isDir());
}

void FrmFolder::MakeFolder() {
    const QString path = QDir::cleanPath(text1_->text().trimmed());
    // mkpath makes every missing level from the top down and passes over existing ones.
    QDir().mkpath(path);
    // The result of mkpath is not read; success is judged by whether the directory exists
    // afterwards.
    if (QFileInfo(path).isDir()) {
        ShowMessage(QStringLiteral("文件夹已建立成功！"), QStringLiteral("Tavrix"),
                    MessageIcon::Information);
        SelectFolder(path);
    } else {
        ShowMessage(QStringLiteral("文件夹建立失败！"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
    }
    // After a successful make the path exists, so this disables the button again.
    PathChanged();
}

void FrmFolder::Confirm() {
    // The tree selection counts, not the text box: a typed path that was never made or selected is
    // ignored, and with nothing selected SetFolder stays empty, as after 取消.
    SetFolder = WithSlash(SelectedFolder());
    accept();
}

QString PickFolderSetting(const QString& key, const QString& current) {
    FrmFolder picker(DialogParent());
    picker.StartAt(current);
    // The result of exec is not used; an empty SetFolder stands for both a cancel and an empty
    // selection.
    picker.exec();
    const QString chosen = picker.SetFolder.isEmpty() ? current : picker.SetFolder;
    // The option is written even when the folder is unchanged.
    SetOption(key, chosen);
    return chosen;
}

}  // namespace tavrix
