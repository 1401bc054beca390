-- Tavrix chemistry database: tables and fields.
-- Booleans are 0/1; automatic keys are INTEGER PRIMARY KEY.

-- Products of the catalogue, in display order.
CREATE TABLE IF NOT EXISTS "品名表" (
    "品名ID" INTEGER,
    "品名" TEXT NOT NULL,
    "标准号" TEXT,
    "密度" REAL,
    "显示" INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS "品名表_品名ID" ON "品名表" ("品名ID");
CREATE INDEX IF NOT EXISTS "品名表_品名" ON "品名表" ("品名");

-- One row per product, quality index and analysis method.
CREATE TABLE IF NOT EXISTS "分析方法表" (
    "方法ID" INTEGER PRIMARY KEY,
    "品名" TEXT NOT NULL,
    "指标ID" INTEGER,
    "指标" TEXT,
    "方法" TEXT,
    "指标值" TEXT,
    "分析类别" TEXT,
    "样品量" REAL,
    "过程" TEXT,
    "显示" INTEGER NOT NULL DEFAULT 1,
    -- Raised by every write of the row; a write that finds another version loses the race.
    "行版本" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS "分析方法表_品名" ON "分析方法表" ("品名");

CREATE TABLE IF NOT EXISTS "分析方法表_滴定" (
    "方法ID" INTEGER PRIMARY KEY,
    "计算摩尔量" REAL,
    "分析倍数" REAL,
    "标液ID" INTEGER DEFAULT 0,
    "过量标液ID" INTEGER DEFAULT 0,
    "过量标液体积" REAL DEFAULT 0,
    "空白类型" TEXT DEFAULT '无',
    "空白体积" REAL,
    "计算单位" TEXT,
    "密度" REAL,
    "配制体积" REAL DEFAULT 1,
    "试样体积" REAL,
    "附加" TEXT
);

CREATE TABLE IF NOT EXISTS "分析方法表_重量" (
    "方法ID" INTEGER PRIMARY KEY,
    "分析倍数" REAL,
    "换算系数" REAL,
    "计算单位" TEXT,
    "附加" TEXT
);

CREATE TABLE IF NOT EXISTS "分析方法表_干燥" (
    "方法ID" INTEGER PRIMARY KEY,
    "换算系数" REAL,
    "计算固形物" INTEGER,
    "计算单位" TEXT,
    "附加" TEXT
);

CREATE TABLE IF NOT EXISTS "分析方法表_光度" (
    "方法ID" INTEGER PRIMARY KEY,
    "标线ID" INTEGER,
    "计算单位" TEXT,
    "配制体积" REAL,
    "试样体积" REAL,
    "密度" REAL,
    "附加" TEXT
);

-- Standard curves m = K*A + b; 微克 and 光度 hold the wavelength text first, then the points, joined by "/".
CREATE TABLE IF NOT EXISTS "光度曲线表" (
    "标线ID" INTEGER PRIMARY KEY,
    "标准曲线名称" TEXT,
    "微克" TEXT,
    "光度" TEXT,
    "光度类型" INTEGER DEFAULT 0,
    "倍率" REAL,
    "常数" REAL,
    "斜率" REAL,
    "截距" REAL
);

CREATE TABLE IF NOT EXISTS "标准溶液表" (
    "标液ID" INTEGER PRIMARY KEY,
    "溶液名称" TEXT,
    "浓度" REAL
);

CREATE TABLE IF NOT EXISTS "标液标定方法表" (
    "方法号" INTEGER PRIMARY KEY,
    "溶液名称" TEXT,
    "标定方法" TEXT,
    "基准试剂或标液" TEXT,
    "式量" NUMERIC
);

CREATE TABLE IF NOT EXISTS "化合物表" (
    "名称" TEXT NOT NULL UNIQUE,
    "别名" TEXT,
    "类别" TEXT,
    "分子式" TEXT,
    "分子量" REAL,
    "性质" TEXT
);

CREATE TABLE IF NOT EXISTS "设置" (
    "项目ID" INTEGER PRIMARY KEY,
    "项目" TEXT,
    "项目值" INTEGER
);

CREATE TABLE IF NOT EXISTS "表格列宽表" (
    "表名" TEXT NOT NULL UNIQUE,
    "显示字段" TEXT,
    "列宽" TEXT
);

CREATE TABLE IF NOT EXISTS "元素表" (
    "序号" INTEGER PRIMARY KEY,
    "元素符号" TEXT NOT NULL,
    "元素名称" TEXT,
    "原子量" REAL,
    "分析方法" TEXT
);

CREATE TABLE IF NOT EXISTS "元素自动替换表" (
    "原字符串" TEXT,
    "替换字符串" TEXT,
    "是替换" INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS "离子表" (
    "离子名称" TEXT,
    "离子价" INTEGER,
    "离子式" TEXT,
    "类别" TEXT
);

CREATE TABLE IF NOT EXISTS "液体的密度与含量" (
    "名称" TEXT,
    "含量" REAL,
    "密度" REAL
);

CREATE TABLE IF NOT EXISTS "分析员表" (
    "工号" INTEGER PRIMARY KEY,
    "姓名" TEXT NOT NULL UNIQUE,
    "密码" TEXT
);

CREATE TABLE IF NOT EXISTS "电离常数" (
    "名称" TEXT,
    "PK" TEXT
);

CREATE TABLE IF NOT EXISTS "溶度积" (
    "分子式" TEXT,
    "PKsp" REAL
);

CREATE TABLE IF NOT EXISTS "稳定常数" (
    "阳离子" TEXT,
    "lgK" REAL,
    "PH" REAL
);
