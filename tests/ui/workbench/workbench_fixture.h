// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The workbench on a small catalogue that shows every case of the tree and of the four panels.

#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

#include "support/fixtures.h"
#include "support/gui.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/frm_main.h"

namespace tavrix {

// Called by FrmMainTest::SetUp before the workbench is built.
void ArrangeCatalogue();

class FrmMainTest : public test::DatabaseTest {
  protected:
    // Order matters: the base fixture's database comes first, then the rows, then FormLoad reads
    // them; TvChem is looked up only after loading.
    void SetUp() override {
        test::DatabaseTest::SetUp();
        ArrangeCatalogue();
        main_ = std::make_unique<FrmMain>(Folder());
        main_->FormLoad();
        tree_ = test::Find<QTreeWidget>(main_.get(), "TvChem");
    }
    // The workbench goes before the base fixture's teardown, while the database is still there.
    void TearDown() override {
        main_.reset();
        test::DatabaseTest::TearDown();
    }
    QString Text(const char* name) const { return test::TextOf(main_.get(), name); }
    bool Editable(const char* name) const {
        return IsTextBoxEditable(test::Find<QLineEdit>(main_.get(), name));
    }
    // Panel p is the group box named fraAnyType_p, e.g. p = 2 looks up "fraAnyType_2".
    bool PanelShown(int p) const {
        return test::Find<QGroupBox>(main_.get(), QStringLiteral("fraAnyType_%1").arg(p))
            ->isVisible();
    }
    // Column-0 texts of direct children only, in tree order; a leaf gives an empty list.
    QStringList Children(QTreeWidgetItem* node) const {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
        return out;
    }

    std::unique_ptr<FrmMain> main_;
    // Not owned; points into main_ and is null until SetUp.
    QTreeWidget* tree_ = nullptr;
};

}  // namespace tavrix
