// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "app/all_windows.h"

#include "ui/chem/chem_windows.h"
#include "ui/determinations/determination_windows.h"
#include "ui/instrumental/instrumental_windows.h"
#include "ui/management/management_windows.h"
#include "ui/solutions/solution_windows.h"

namespace tavrix {

// Runs the five area registrations one after another, in this fixed order; a new window area needs
// its own Register call added to this list.
void RegisterAllWindows() {
    RegisterChemWindows();
    RegisterDeterminationWindows();
    RegisterInstrumentalWindows();
    RegisterManagementWindows();
    RegisterSolutionWindows();
}

}  // namespace tavrix
