-- Tavrix chemistry database: settings and display preferences.

-- 设置: 更正大小写 = correct the letter case of typed formulas; 保存新化学式 = offer to
-- store newly weighed formulas in 化合物表.
INSERT INTO "设置" ("项目ID", "项目", "项目值") VALUES
    (1, '更正大小写',   1),
    (2, '保存新化学式', 0);

-- 元素自动替换表: replacements applied to a typed formula after case correction; the
-- source text is matched without regard to letter case.
-- Full-width and dot characters into the formula grammar ("·" joins a hydrate like "&").
INSERT INTO "元素自动替换表" ("原字符串", "替换字符串", "是替换") VALUES
    ('·',  '&', 1),
    ('•',  '&', 1),
    ('＆', '&', 1),
    ('（', '(', 1),
    ('）', ')', 1),
    ('＋', '+', 1),
    ('＝', '=', 1);

-- Case correction upper-cases the text and then restores every two-letter symbol wherever
-- its letters occur, so NaCl first becomes NAcl (the "aC" read as actinium), NH4 Nh4, PO4
-- Po4, NO3 No3 and CO3 Co3. The rows below repair these artefacts. Each one leaves the
-- correctly written formulas of common reagents unchanged, so the order in which they run
-- does not matter. A formula that is already valid as typed is never corrected, so these rows
-- only meet lower-case or otherwise mistyped text. Known limits: co alone stays Co (cobalt),
-- and cobalt and holmium oxides typed in lower case (coo, co3o4, ho2o3) are misread.
-- Symbols that only arise from artefacts: Nh, Po, Hf, Cn, Hs, Ho, Ds, Ac.
INSERT INTO "元素自动替换表" ("原字符串", "替换字符串", "是替换") VALUES
    ('Ac', 'aC', 1),
    ('Nh', 'NH', 1),
    ('Po', 'PO', 1),
    ('Hf', 'HF', 1),
    ('Cn', 'CN', 1),
    ('Hs', 'HS', 1),
    ('Ho', 'HO', 1),
    ('Ds', 'dS', 1);

-- Carbon-oxygen and carbon-nitrogen groups read as cobalt (carbonates, acetates, urea).
INSERT INTO "元素自动替换表" ("原字符串", "替换字符串", "是替换") VALUES
    ('Co3',      'CO3',      1),
    ('Co2',      'CO2',      1),
    ('CoO',      'COO',      1),
    ('CoCH',     'COCH',     1),
    ('CoNH',     'CONH',     1),
    ('Co(NH2)2', 'CO(NH2)2', 1),
    ('Cs(NH2)2', 'CS(NH2)2', 1);

-- Nitrogen-oxygen groups read as nobelium, and the oxides of Mn, Zn and Sn hit by the same rule.
INSERT INTO "元素自动替换表" ("原字符串", "替换字符串", "是替换") VALUES
    ('No3',   'NO3',   1),
    ('MNo',   'MnO',   1),
    ('ZNo',   'ZnO',   1),
    ('SNo',   'SnO',   1),
    ('HNo2',  'HNO2',  1),
    ('NaNo2', 'NaNO2', 1),
    ('KNo2',  'KNO2',  1),
    ('(No2)', '(NO2)', 1),
    ('H7No',  'H7NO',  1);

-- Common salts of Ca, Ba, Fe, Co, Pb and Cs.
INSERT INTO "元素自动替换表" ("原字符串", "替换字符串", "是替换") VALUES
    ('FEs',  'FeS',  1),
    ('CAs',  'CaS',  1),
    ('Bas',  'BaS',  1),
    ('COs',  'CoS',  1),
    ('PBi',  'PbI',  1),
    ('Cscl', 'CsCl', 1);

-- Abbreviations analysts type for common reagents (Ac = acetate, EDTA, KHP). A row whose source
-- text is a whole formula typed is applied to it even when the text would also read as
-- elements (HAc as H and actinium), with case correction on or off.
INSERT INTO "元素自动替换表" ("原字符串", "替换字符串", "是替换") VALUES
    ('HAc',     'CH3COOH',       1),
    ('HOAc',    'CH3COOH',       1),
    ('NaAc',    'CH3COONa',      1),
    ('NaOAc',   'CH3COONa',      1),
    ('KAc',     'CH3COOK',       1),
    ('NH4Ac',   'CH3COONH4',     1),
    ('Pb(Ac)2', 'Pb(CH3COO)2',   1),
    ('Zn(Ac)2', 'Zn(CH3COO)2',   1),
    ('Cu(Ac)2', 'Cu(CH3COO)2',   1),
    ('EDTA',    'C10H16N2O8',    1),
    ('Na2EDTA', 'C10H14N2Na2O8', 1),
    ('KHP',     'KHC8H4O4',      1);

-- Nitrogen dioxide typed in lower case: no2 comes out as nobelium No2. The rows starting with a
-- lower-case letter sort after it (rows run in source-text order, upper case first) and give
-- back the oxides of Mn, Sn and Zn that it would otherwise turn into MNO2, SNO2 and ZNO2.
INSERT INTO "元素自动替换表" ("原字符串", "替换字符串", "是替换") VALUES
    ('No2',  'NO2',  1),
    ('mNO2', 'MnO2', 1),
    ('sNO2', 'SnO2', 1),
    ('zNO2', 'ZnO2', 1);

-- 表格列宽表: fields and column widths (twips, about 15 per pixel) used by the table viewer.
-- An empty field list shows every field; missing widths default to 1000 twips.
INSERT INTO "表格列宽表" ("表名", "显示字段", "列宽") VALUES
    ('元素表',           '序号,元素符号,元素名称,原子量',                    '600,900,900,1200'),
    ('化合物表',         '名称,别名,类别,分子式,分子量',                     '2400,2400,1000,2400,1200'),
    ('离子表',           '',                                                 '1400,800,1200,700'),
    ('电离常数',         '名称,PK',                                          '2000,3600'),
    ('溶度积',           '分子式,PKsp',                                      '1800,1000'),
    ('稳定常数',         '阳离子,lgK,PH',                                    '1200,1000,1000'),
    ('液体的密度与含量', NULL,                                               '2000,1000,1000'),
    ('标准溶液表',       '标液ID,溶液名称,浓度',                             '900,2000,1200'),
    ('标液标定方法表',   NULL,                                               NULL),
    ('品名表',           '品名ID,品名,标准号,密度,显示',                     '900,2400,2000,900,700'),
    ('光度曲线表',       '标线ID,标准曲线名称,光度类型,倍率,常数,斜率,截距', '900,3000,1000,900,900,1200,1200');
