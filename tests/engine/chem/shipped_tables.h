// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The reference data the chemistry tests run on: the element table and the replacement list as
// the program ships them (data/seed), written out here so that engine tests need no database.

#include <vector>

#include "engine/chem/formula.h"

namespace tavrix::chem::testing {

// Returns one table shared by every caller. The function-local static is built on the first call
// only, and C++ makes that construction thread-safe, so a test may keep a pointer to it for the
// rest of the run, as Context does.
inline const ElementTable& ShippedElements() {
    // Each entry gives atomic number, symbol, Chinese name and atomic weight, listed from 1 to
    // 118. The weights are floats and oxygen is 15.999, so weights computed from this table can
    // differ in the last shown digit from the round table in the stoichiometry test: 31.74 against
    // 31.75 for the oxygen of 2H2+O2=2H2O.
    static const ElementTable table(std::vector<Element>{
        {1, "H", "氢", 1.008f},      {2, "He", "氦", 4.0026f},    {3, "Li", "锂", 6.94f},
        {4, "Be", "铍", 9.0122f},    {5, "B", "硼", 10.81f},      {6, "C", "碳", 12.011f},
        {7, "N", "氮", 14.007f},     {8, "O", "氧", 15.999f},     {9, "F", "氟", 18.998f},
        {10, "Ne", "氖", 20.180f},   {11, "Na", "钠", 22.990f},   {12, "Mg", "镁", 24.305f},
        {13, "Al", "铝", 26.982f},   {14, "Si", "硅", 28.085f},   {15, "P", "磷", 30.974f},
        {16, "S", "硫", 32.06f},     {17, "Cl", "氯", 35.45f},    {18, "Ar", "氩", 39.95f},
        {19, "K", "钾", 39.098f},    {20, "Ca", "钙", 40.078f},   {21, "Sc", "钪", 44.956f},
        {22, "Ti", "钛", 47.867f},   {23, "V", "钒", 50.942f},    {24, "Cr", "铬", 51.996f},
        {25, "Mn", "锰", 54.938f},   {26, "Fe", "铁", 55.845f},   {27, "Co", "钴", 58.933f},
        {28, "Ni", "镍", 58.693f},   {29, "Cu", "铜", 63.546f},   {30, "Zn", "锌", 65.38f},
        {31, "Ga", "镓", 69.723f},   {32, "Ge", "锗", 72.630f},   {33, "As", "砷", 74.922f},
        {34, "Se", "硒", 78.971f},   {35, "Br", "溴", 79.904f},   {36, "Kr", "氪", 83.798f},
        {37, "Rb", "铷", 85.468f},   {38, "Sr", "锶", 87.62f},    {39, "Y", "钇", 88.906f},
        {40, "Zr", "锆", 91.222f},   {41, "Nb", "铌", 92.906f},   {42, "Mo", "钼", 95.95f},
        {43, "Tc", "锝", 97.0f},     {44, "Ru", "钌", 101.07f},   {45, "Rh", "铑", 102.91f},
        {46, "Pd", "钯", 106.42f},   {47, "Ag", "银", 107.87f},   {48, "Cd", "镉", 112.41f},
        {49, "In", "铟", 114.82f},   {50, "Sn", "锡", 118.71f},   {51, "Sb", "锑", 121.76f},
        {52, "Te", "碲", 127.60f},   {53, "I", "碘", 126.90f},    {54, "Xe", "氙", 131.29f},
        {55, "Cs", "铯", 132.91f},   {56, "Ba", "钡", 137.33f},   {57, "La", "镧", 138.91f},
        {58, "Ce", "铈", 140.12f},   {59, "Pr", "镨", 140.91f},   {60, "Nd", "钕", 144.24f},
        {61, "Pm", "钷", 145.0f},    {62, "Sm", "钐", 150.36f},   {63, "Eu", "铕", 151.96f},
        {64, "Gd", "钆", 157.25f},   {65, "Tb", "铽", 158.93f},   {66, "Dy", "镝", 162.50f},
        {67, "Ho", "钬", 164.93f},   {68, "Er", "铒", 167.26f},   {69, "Tm", "铥", 168.93f},
        {70, "Yb", "镱", 173.05f},   {71, "Lu", "镥", 174.97f},   {72, "Hf", "铪", 178.49f},
        {73, "Ta", "钽", 180.95f},   {74, "W", "钨", 183.84f},    {75, "Re", "铼", 186.21f},
        {76, "Os", "锇", 190.23f},   {77, "Ir", "铱", 192.22f},   {78, "Pt", "铂", 195.08f},
        {79, "Au", "金", 196.97f},   {80, "Hg", "汞", 200.59f},   {81, "Tl", "铊", 204.38f},
        {82, "Pb", "铅", 207.2f},    {83, "Bi", "铋", 208.98f},   {84, "Po", "钋", 209.0f},
        {85, "At", "砹", 210.0f},    {86, "Rn", "氡", 222.0f},    {87, "Fr", "钫", 223.0f},
        {88, "Ra", "镭", 226.0f},    {89, "Ac", "锕", 227.0f},    {90, "Th", "钍", 232.04f},
        {91, "Pa", "镤", 231.04f},   {92, "U", "铀", 238.03f},    {93, "Np", "镎", 237.0f},
        {94, "Pu", "钚", 244.0f},    {95, "Am", "镅", 243.0f},    {96, "Cm", "锔", 247.0f},
        {97, "Bk", "锫", 247.0f},    {98, "Cf", "锎", 251.0f},    {99, "Es", "锿", 252.0f},
        {100, "Fm", "镄", 257.0f},   {101, "Md", "钔", 258.0f},   {102, "No", "锘", 259.0f},
        {103, "Lr", "铹", 266.0f},   {104, "Rf", "𬬻", 267.0f}, {105, "Db", "𬭊", 268.0f},
        {106, "Sg", "𬭳", 269.0f}, {107, "Bh", "𬭛", 270.0f}, {108, "Hs", "𬭶", 269.0f},
        {109, "Mt", "鿏", 278.0f},  {110, "Ds", "𫟼", 281.0f},   {111, "Rg", "𬬭", 282.0f},
        {112, "Cn", "鿔", 285.0f},  {113, "Nh", "鿭", 286.0f},  {114, "Fl", "𫓧", 289.0f},
        {115, "Mc", "镆", 290.0f},   {116, "Lv", "𫟷", 293.0f},   {117, "Ts", "鿬", 294.0f},
        {118, "Og", "鿫", 294.0f},
    });
    // The reference points at the static, so it never dangles. Callers get read-only access and
    // cannot change what other tests see.
    return table;
}

// Each rule pairs a searched text with its substitute and a flag that is true in every entry. The
// rules cover three groups: full-width and dot marks mapped to ASCII, symbol spellings
// recapitalized (Co3 to CO3, No3 to NO3, FEs to FeS), and shorthand names written out as formulas
// (HAc to CH3COOH, EDTA to C10H16N2O8).
inline const std::vector<Replacement>& ShippedReplacements() {
    // The list is built once on the first call, like the element table. Its address is what a test
    // passes to Context as the replacements argument; nothing passes it by default.
    static const std::vector<Replacement> list{
        {"·", "&", true},
        {"•", "&", true},
        {"＆", "&", true},
        {"（", "(", true},
        {"）", ")", true},
        {"＋", "+", true},
        {"＝", "=", true},
        {"Ac", "aC", true},
        {"Nh", "NH", true},
        {"Po", "PO", true},
        {"Hf", "HF", true},
        {"Cn", "CN", true},
        {"Hs", "HS", true},
        {"Ho", "HO", true},
        {"Ds", "dS", true},
        {"Co3", "CO3", true},
        {"Co2", "CO2", true},
        {"CoO", "COO", true},
        {"CoCH", "COCH", true},
        {"CoNH", "CONH", true},
        {"Co(NH2)2", "CO(NH2)2", true},
        {"Cs(NH2)2", "CS(NH2)2", true},
        {"No3", "NO3", true},
        {"MNo", "MnO", true},
        {"ZNo", "ZnO", true},
        {"SNo", "SnO", true},
        {"HNo2", "HNO2", true},
        {"NaNo2", "NaNO2", true},
        {"KNo2", "KNO2", true},
        {"(No2)", "(NO2)", true},
        {"H7No", "H7NO", true},
        {"FEs", "FeS", true},
        {"CAs", "CaS", true},
        {"Bas", "BaS", true},
        {"COs", "CoS", true},
        {"PBi", "PbI", true},
        {"Cscl", "CsCl", true},
        {"HAc", "CH3COOH", true},
        {"HOAc", "CH3COOH", true},
        {"NaAc", "CH3COONa", true},
        {"NaOAc", "CH3COONa", true},
        {"KAc", "CH3COOK", true},
        {"NH4Ac", "CH3COONH4", true},
        {"Pb(Ac)2", "Pb(CH3COO)2", true},
        {"Zn(Ac)2", "Zn(CH3COO)2", true},
        {"Cu(Ac)2", "Cu(CH3COO)2", true},
        {"EDTA", "C10H16N2O8", true},
        {"Na2EDTA", "C10H14N2Na2O8", true},
        {"KHP", "KHC8H4O4", true},
        // These run last, as the database orders them (lower-case first letters sort last).
        {"No2", "NO2", true},
        {"mNO2", "MnO2", true},
        {"sNO2", "SnO2", true},
        {"zNO2", "ZnO2", true},
    };
    // Read-only reference to the static list, valid for the whole run.
    return list;
}

// Context as the balancing and weighing windows build it.
inline FormulaContext Context(bool caseCorrection,
                              const std::vector<Replacement>* replacements = nullptr) {
    // Fills the context aggregate in field order: shipped element table, replacement list pointer,
    // case-correction flag. Replacements stay null unless the caller passes one, such as
    // &ShippedReplacements(). Both pointers refer to statics, so the returned context may be
    // copied and kept.
    return FormulaContext{&ShippedElements(), replacements, caseCorrection};
}

}  // namespace tavrix::chem::testing
