#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 Tavrix developers
#
# Writes the inputs of the command-line benchmarks: bench/data/formulas.txt (100,000 formulas
# drawn from the compound table of the seed, some typed in lower case or as hydrates) and
# bench/data/equations.txt (2,000 reactions in shuffled species order). The same lists on
# every run: the generator is seeded.
import pathlib
import random
import re

here = pathlib.Path(__file__).resolve().parent
seed_sql = (here.parent / "data" / "seed" / "reference.sql").read_text(encoding="utf-8")
compounds = sorted(set(re.findall(r"\('[^']*', *(?:'[^']*'|NULL), *'[^']*', *'([^']+)'", seed_sql)))
if len(compounds) < 50:
    raise SystemExit("too few compound formulas found in the seed")

rng = random.Random(20261212)
formulas = []
for _ in range(100_000):
    f = rng.choice(compounds)
    r = rng.random()
    if r < 0.15:
        f = f.lower()
    elif r < 0.25:
        f = f + "&" + rng.choice(["H2O", "2H2O", "5H2O", "7H2O", "10H2O"])
    formulas.append(f)
(here / "data" / "formulas.txt").write_text("\n".join(formulas) + "\n", encoding="utf-8")

reactions = [
    "KClO3=KCl+O2",
    "H2SO4+K2Cr2O7+FeSO4=H2O+Cr2(SO4)3+K2SO4+Fe2(SO4)3",
    "KMnO4+HCl=KCl+MnCl2+Cl2+H2O",
    "C3H8+O2=CO2+H2O",
    "Fe+O2=Fe3O4",
    "Na2CO3+HCl=NaCl+H2O+CO2",
    "Cu+HNO3=Cu(NO3)2+NO+H2O",
    "Cu+HNO3=Cu(NO3)2+NO2+H2O",
    "KMnO4+H2C2O4+H2SO4=K2SO4+MnSO4+CO2+H2O",
    "K2Cr2O7+KI+H2SO4=K2SO4+Cr2(SO4)3+I2+H2O",
    "Na2S2O3+I2=Na2S4O6+NaI",
    "CaCO3+HCl=CaCl2+H2O+CO2",
    "Al+NaOH+H2O=NaAlO2+H2",
    "FeCl3+KI=FeCl2+KCl+I2",
    "MnO2+HCl=MnCl2+Cl2+H2O",
    "C6H12O6+O2=CO2+H2O",
    "CH3COOH+NH4HCO3=NH4CH3COO+H2O+CO2",
    "NH4Cl+Ca(OH)2=CaCl2+NH3+H2O",
    "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
    "Ag+HNO3=AgNO3+NO+H2O",
    "P4+O2=P2O5",
    "FeSO4+KMnO4+H2SO4=Fe2(SO4)3+K2SO4+MnSO4+H2O",
    "CO+H2+O2=CO2+H2O",
    "H2+O2+O3=H2O",
    "CH4+C2H6+C3H8+O2=CO2+H2O",
]
rng = random.Random(20261213)
equations = []
for _ in range(2_000):
    left, right = rng.choice(reactions).split("=")
    sides = []
    for side in (left, right):
        species = side.split("+")
        rng.shuffle(species)
        sides.append("+".join(species))
    equations.append("=".join(sides))
(here / "data" / "equations.txt").write_text("\n".join(equations) + "\n", encoding="utf-8")
