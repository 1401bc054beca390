// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The planning commands of tavrix-cli: reaction stoichiometry ("stoich"), material formulation
// ("formulate") and linear systems ("solve"). They take options of their own after the command
// name, so they read their arguments themselves; the output contract is the one of the other
// commands (one answer per input, "error: " lines, --json objects, exit status 0/1/2).

#include <string>
#include <vector>

#include "engine/chem/formula.h"

namespace tavrix::cli {

bool IsCalcCommand(const std::string& command);
// Whether the command weighs formulas (and so needs the database).
bool CalcCommandNeedsDatabase(const std::string& command);

int RunCalcCommand(const std::string& command, const std::vector<std::string>& args, bool json,
                   const chem::FormulaContext& context);

}  // namespace tavrix::cli
