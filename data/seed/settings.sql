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
-- does not matter. Known limits: CO alone stays Co (cobalt), NO2 alone stays No2, and
-- cobalt and holmium oxides (CoO, Co3O4, Ho2O3) are misread; enter those with case
-- correction switched off.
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
