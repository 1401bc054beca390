// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/spreadsheet.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <utility>

#include "exchange/sheet.h"
#include "support/file_limit.h"
#include "support/fixtures.h"
#include "support/programs.h"
#include "support/prompter.h"
#include "ui/common/options.h"

namespace tavrix {
namespace {

using test::ScriptedPrompter;

// A zip package made of the given parts, for workbooks no spreadsheet program would write.
void WriteZip(const QString& path, const QList<std::pair<QString, QByteArray>>& parts) {
    // APPEND_STATUS_CREATE makes a new archive at the path. An ASSERT here returns only from
    // WriteZip, not from the calling test, so a failed write shows up later as a failed read of
    // the file.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : parts) {
        // Each part is stored deflated under its UTF-8 name, with no file info, local or global
        // extra fields, or comment. Only opening an entry is asserted.
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr,
                                      0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
        zipCloseFileInZip(zip);
    }
    // zipClose writes the central directory. Without it, no unzip reader can locate any of the
    // parts.
    zipClose(zip, nullptr);
}

// Returns the uncompressed bytes of one named entry. If the archive or the entry can't be opened
// it returns an empty array, so a missing part and an empty part look the same to callers.
QByteArray ZipPart(const QString& path, const char* name) {
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip) return {};
    QByteArray data;
    // The third argument 1 makes the entry name match case-sensitively.
    if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) data.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// The ASSERT returns only from this helper. The file is closed, and so flushed, when f goes out of
// scope.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unopenable or missing file yields an empty array. That never equals the "old contents" the
// overwrite tests expect, so a deleted file still fails those checks.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The grid is parented to window, so it is deleted with the window. Its column count is the
// longest row's length. Shorter rows leave null items at their tail: {{"a","b","c"},{"x"}} gives 2
// rows by 3 columns with no item at (1,1) or (1,2).
QTableWidget* MakeGrid(QWidget* window, const QList<QStringList>& rows) {
    auto* grid = new QTableWidget(window);
    int columns = 0;
    for (const QStringList& r : rows) columns = std::max(columns, int(r.size()));
    grid->setRowCount(rows.size());
    grid->setColumnCount(columns);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
        }
    }
    return grid;
}

// A cell without an item reads as an empty string, so assertions can't tell a missing item from an
// empty text.
QString Text(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Every test gets a fresh temporary folder as the program folder. It also gets a document opener
// that records the paths it is asked to open, instead of launching a program, and reports
// openResult_.
class SpreadsheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Options are cleared first, so a folder option stored by an earlier test can't steer a
        // file dialog.
        test::ClearOptions();
        ASSERT_TRUE(dir_.isValid());
        // With no folder option set, dialogs fall back to this folder.
        // CsvWithNumericFirstCellLoadsFromItsFirstRow checks this for an empty option key.
        SetProgramFolder(dir_.path());
        // The lambda captures this. TearDown resets the opener so nothing calls into a destroyed
        // fixture afterwards.
        SetDocumentOpener([this](const QString& path) {
            opened_ << path;
            return openResult_;
        });
    }
    void TearDown() override { SetDocumentOpener({}); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QStringList opened_;
    // The opener's answer. SaveFailuresAndUnopenableFilesAreReported sets it to false to reach the
    // could-not-open message.
    bool openResult_ = true;
};

// ---------------------------------------------------------------------------------------------
// Cells

TEST(SheetCellTest, GridTextsGoOutAsNumbersOnlyWhenTheirShownFormSurvives) {
    // Each case pairs a grid text with whether CellFromText must make it a number. The loop also
    // requires CellText to return the text unchanged, so a text is a number only if its display
    // form comes back exactly.
    struct Case {
        QString text;
        bool number;
    };
    // clang-format off
    const Case cases[] = {
        {"12", true},
        {"0", true},
        {"-0.50", true},                  // keeps its trailing zero through the number format
        {"98.456", true},
        {"123456789012", true},
        {"0.06  ", false},                // trailing blanks
        {" 5", false},
        {"1.23E-3", false},               // FormatNum's exponent forms
        {"10E-3", false},
        {"007", false},                   // a code, not a number
        {"+5", false},
        {"-0", false},
        {"-0.00", false},
        {"5.", false},
        {".5", false},
        {"12345678901234567890", false},  // more digits than a double keeps
        {"2024030100000001", false},      // a sample number: 16 digits come back as 2.0240301E+15
        {"999999999999999", true},
        {"0.5000000000000000", false},    // more decimals than a number format should carry
        {"样品1", false},
        {"", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const SheetCell cell = CellFromText(c.text);
        EXPECT_EQ(cell.IsNumber(), c.number) << c.text.toStdString();
        EXPECT_EQ(CellText(cell), c.text) << "shown form changed for " << c.text.toStdString();
    }
    // An empty text gives an empty cell, not a text cell holding "".
    EXPECT_TRUE(CellFromText("").IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Saving

// A results grid as the workbench fills it: headers, formatted numbers, exponent texts,
// blanks, and texts that need care in XML and CSV.
const QList<QStringList> kResultRows = {
    {"指标", "指标值", "方法", "1", "2", "平均值"},
    {"含量", "≥99.2", "滴定法", "99.25", "99.31", "99.28"},
    {"水分", "<0.50", "干燥法", "0.50", "1.23E-3", "  0.06  "},
    {"铁", "", "光度法, \"邻菲罗啉\"", "-12", "007", "_x0041_"},
    {"备注", "第一行\n第二行", "", "123456789012", "TRUE", "#N/A"},
    {"样品", "2024030100000001", "_x0001_", "_x005F_", "a_x0041_x000D_b", "x_"},
};

TEST_F(SpreadsheetTest, SavedGridKeepsEveryCellAndComesBackIntoTheSameCells) {
    // The save dialog's starting folder is taken from this option, which is checked on
    // dialog.folder below.
    SetOption(option::kExcelFolder, dir_.path());
    QWidget window;
    QTableWidget* grid = MakeGrid(&window, kResultRows);
    // The typed name has no extension, so the save appends .xlsx, and fileName must come back as
    // target + ".xlsx".
    const QString target = Path("结果");  // no extension typed

    ScriptedPrompter prompts;
    prompts.ExpectSaveFile(target);
    QString fileName;
    // fileName starts empty, so the save dialog is shown. The third argument true makes the
    // written file go to the document opener; the tests that pass false expect opened_ to stay
    // empty.
    ASSERT_TRUE(SaveGridToSpreadsheet(grid, fileName, true));
    const FileDialogRequest& dialog = prompts.Prompts().at(0).file;
    EXPECT_EQ(dialog.title, "保存分析结果");
    EXPECT_EQ(dialog.folder, dir_.path());
    EXPECT_EQ(dialog.filter, "电子表格文件(*.xlsx)|*.xlsx|CSV文件(*.csv)|*.csv");
    // The dialog itself does not ask about overwriting. The question, if any, comes from the save
    // code once the extension is settled (see SavedNameIsNeverChangedSilently).
    EXPECT_FALSE(dialog.confirmOverwrite);  // asked for the name written, not the one typed
    EXPECT_EQ(fileName, target + ".xlsx");
    // The opener was called exactly once, with the final name including the extension.
    EXPECT_EQ(opened_, QStringList{fileName});

    QString error;
    // The file is read back through the generic reader, independently of any grid.
    const std::optional<Sheet> sheet = ReadSheet(fileName, &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    for (int r = 0; r < kResultRows.size(); ++r) {
        for (int c = 0; c < kResultRows[r].size(); ++c) {
            // Every text must come back identical, including surrounding blanks, exponent texts,
            // line breaks, CSV-like quotes and texts shaped like _xHHHH_ escapes.
            EXPECT_EQ(CellText(CellAt(*sheet, r, c)), kResultRows[r][c]) << r << "," << c;
        }
    }
    // "99.25" and "0.50" are stored as numbers, while "1.23E-3" stays text, in line with the cell
    // cases in SheetCellTest.
    EXPECT_TRUE(CellAt(*sheet, 1, 3).IsNumber());
    EXPECT_TRUE(CellAt(*sheet, 2, 3).IsNumber());
    EXPECT_FALSE(CellAt(*sheet, 2, 4).IsNumber());
}

TEST_F(SpreadsheetTest, SavedGridComesBackIntoTheCellsItWasSavedFrom) {
    QWidget window;
    QTableWidget* saved = MakeGrid(&window, kResultRows);
    QString fileName = Path("往返.xlsx");
    // A non-empty fileName skips the save dialog, which is why no prompter is set up before this
    // call. Passing false keeps the file from being opened.
    ASSERT_TRUE(SaveGridToSpreadsheet(saved, fileName, false));
    EXPECT_TRUE(opened_.isEmpty());

    // The target grid starts with other contents, to show that loading replaces them.
    QTableWidget* loaded = MakeGrid(&window, {{"旧表头"}, {"旧数据"}});
    ScriptedPrompter prompts;
    prompts.ExpectOpenFile(fileName);
    QString loadedName;
    // Loading always shows the open dialog. An empty option key makes it start in the program
    // folder.
    ASSERT_TRUE(LoadGridFromSpreadsheet(loaded, loadedName, QString()));
    EXPECT_EQ(loadedName, fileName);
    // A successful load also sets the grid's window title to the loaded file name.
    EXPECT_EQ(window.windowTitle(), fileName);
    // Row 0 is the header row and is left blank after loading. This is why the comparison loop
    // starts at row 1.
    EXPECT_EQ(Text(loaded, 0, 0), "");  // cleared; the caller writes its headers again
    for (int r = 1; r < kResultRows.size(); ++r) {
        for (int c = 0; c < kResultRows[r].size(); ++c) {
            EXPECT_EQ(Text(loaded, r, c), kResultRows[r][c]) << r << "," << c;
        }
    }
}

// What another spreadsheet program makes of the file. LibreOffice converts it to CSV twice:
// with the cells as shown, which must be the grid's texts, and with the plain values, where
// only true numbers lose their display decimals ("0.50" becomes 0.5).
TEST_F(SpreadsheetTest, LibreOfficeSeesTheGridsTextsAndNumbers) {
    // soffice, used by convert below, comes from this macro.
    TAVRIX_REQUIRE_PROGRAM(soffice, "soffice");
    QWidget window;
    QString fileName = Path("lo.xlsx");
    ASSERT_TRUE(SaveGridToSpreadsheet(MakeGrid(&window, kResultRows), fileName, false));

    // Runs a headless conversion of the saved workbook to CSV in outDir, then parses the result
    // with the program's own CSV reader. asShown switches only the last filter option.
    auto convert = [&](const QString& outDir, bool asShown) -> std::optional<Sheet> {
        QProcess lo;
        // A separate profile under the temporary folder keeps the headless run from using or
        // locking the user's own LibreOffice profile.
        lo.start(soffice, {"-env:UserInstallation=file://" + Path("lo-profile"), "--headless",
                           "--convert-to",
                           QString("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,%1")
                               .arg(asShown ? "true" : "false"),
                           "--outdir", Path(outDir), fileName});
        // Waits up to 120000 ms, two minutes. A timeout fails this expectation, but the lambda
        // still tries to read the output.
        EXPECT_TRUE(lo.waitForFinished(120000));
        QString error;
        // The output CSV is named after the input's base name, lo.xlsx, so it is lo.csv in outDir.
        auto csv = ReadCsv(Path(outDir + "/lo.csv"), &error);
        EXPECT_TRUE(csv) << error.toStdString();
        return csv;
    };
    const auto shown = convert("shown", true);
    ASSERT_TRUE(shown);
    for (int r = 0; r < kResultRows.size(); ++r) {
        for (int c = 0; c < kResultRows[r].size(); ++c) {
            EXPECT_EQ(CellText(CellAt(*shown, r, c)), kResultRows[r][c]) << r << "," << c;
        }
    }
    const auto raw = convert("raw", false);
    ASSERT_TRUE(raw);
    // In plain values the number 0.50 loses its display decimals, while 99.25 has none to lose.
    EXPECT_EQ(CellText(CellAt(*raw, 2, 3)), "0.5");  // the number 0.50
    EXPECT_EQ(CellText(CellAt(*raw, 1, 3)), "99.25");
    // Cells saved as text keep their exact form even without the shown formatting.
    EXPECT_EQ(CellText(CellAt(*raw, 2, 4)), "1.23E-3");  // text
    EXPECT_EQ(CellText(CellAt(*raw, 3, 4)), "007");      // text
}

// The file written is the one the user was told about: a typed .xls (read-only) is announced
// as the .xlsx it becomes, the overwrite question is about that name, and .csv stays CSV.
TEST_F(SpreadsheetTest, SavedNameIsNeverChangedSilently) {
    QWidget window;
    QTableWidget* grid = MakeGrid(&window, {{"表头"}, {"1"}});
    // The .xls must survive untouched. The .xlsx beside it is what the save will replace, so the
    // overwrite question is asked about it.
    WriteBytes(Path("旧.xls"), "legacy");
    WriteBytes(Path("旧.xlsx"), "old contents");
    QString error;
    {
        ScriptedPrompter prompts;
        prompts.ExpectSaveFile(Path("旧.xls"));
        // The first message is the notice that the name becomes .xlsx, answered Ok. The second is
        // the overwrite question for that .xlsx, answered Yes.
        prompts.ExpectMessage(PromptAnswer::Ok);
        prompts.ExpectMessage(PromptAnswer::Yes);
        QString fileName;
        ASSERT_TRUE(SaveGridToSpreadsheet(grid, fileName, false));
        EXPECT_EQ(fileName, Path("旧.xlsx"));
        // There are exactly three prompts: the file dialog, the notice and the overwrite question.
        ASSERT_EQ(prompts.Prompts().size(), 3);
        const QString notice = prompts.Prompts().at(1).text;
        EXPECT_TRUE(notice.contains("只能读取") && notice.contains(Path("旧.xlsx")))
            << notice.toStdString();
        EXPECT_EQ(prompts.Prompts().at(2).text, "同名文件已存在!覆盖吗?");
    }
    // The typed .xls name was never written.
    EXPECT_EQ(ReadBytes(Path("旧.xls")), "legacy");
    // The replaced .xlsx is now a readable workbook, not the old bytes.
    EXPECT_TRUE(ReadXlsx(Path("旧.xlsx"), &error)) << error.toStdString();
    {
        ScriptedPrompter prompts;
        // A .csv name keeps its extension. No file of that name exists, so no notice and no
        // overwrite question follow the dialog.
        prompts.ExpectSaveFile(Path("结果.csv"));
        QString fileName;
        ASSERT_TRUE(SaveGridToSpreadsheet(grid, fileName, false));
        EXPECT_EQ(fileName, Path("结果.csv"));
        const std::optional<Sheet> csv = ReadCsv(fileName, &error);
        ASSERT_TRUE(csv) << error.toStdString();
        EXPECT_EQ(CellText(CellAt(*csv, 0, 0)), "表头");
    }
}

TEST_F(SpreadsheetTest, ExistingFileIsReplacedOnlyAfterYesAndOnlyByAWholeFile) {
    QWidget window;
    QTableWidget* grid = MakeGrid(&window, {{"表头"}, {"1"}});
    const QString target = Path("已有.xlsx");
    WriteBytes(target, "old contents");

    {
        ScriptedPrompter prompts;
        prompts.ExpectSaveFile(target);
        // The overwrite question is declined.
        prompts.ExpectMessage(PromptAnswer::No);
        QString fileName;
        // Declining makes the save return false and leaves fileName empty, with nothing written
        // and nothing opened.
        EXPECT_FALSE(SaveGridToSpreadsheet(grid, fileName, true));
        EXPECT_EQ(prompts.Last().text, "同名文件已存在!覆盖吗?");
        EXPECT_EQ(prompts.Last().buttons, PromptButtons::YesNo);
        EXPECT_TRUE(fileName.isEmpty());
    }
    EXPECT_EQ(ReadBytes(target), "old contents");
    EXPECT_TRUE(opened_.isEmpty());

    // A cell text beyond the 32767 characters a spreadsheet cell holds: the write fails, the
    // user is told, and the old file is still there.
    grid->setItem(1, 0, new QTableWidgetItem(QString(40000, 'x')));
    {
        ScriptedPrompter prompts;
        prompts.ExpectSaveFile(target);
        // This time the overwrite is accepted. The next message, with any answer, is the failure
        // report.
        prompts.ExpectMessage(PromptAnswer::Yes);
        prompts.ExpectMessage();
        QString fileName;
        EXPECT_FALSE(SaveGridToSpreadsheet(grid, fileName, true));
        EXPECT_TRUE(prompts.Last().text.startsWith("文件没有保存!"));
        EXPECT_EQ(prompts.Last().title, "提示");
    }
    EXPECT_EQ(ReadBytes(target), "old contents");
    // Hidden files are counted too, so a leftover temporary or partial file would make the count
    // exceed 1.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left behind";

    // A short text again, so the third save can succeed and really replace the old file.
    grid->setItem(1, 0, new QTableWidgetItem("2"));
    {
        ScriptedPrompter prompts;
        prompts.ExpectSaveFile(target);
        prompts.ExpectMessage(PromptAnswer::Yes);
        QString fileName;
        EXPECT_TRUE(SaveGridToSpreadsheet(grid, fileName, false));
    }
    QString error;
    const auto sheet = ReadSheet(target, &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(CellText(CellAt(*sheet, 1, 0)), "2");
}

// A nearly full disk: a large grid saved over an existing file fails as a whole, is reported,
// and the old file is left as it was (a .csv was once left cut after a few hundred lines).
TEST_F(SpreadsheetTest, FullDiskLeavesTheOldFileWhole) {
    // 2000 rows by 20 columns of distinct texts, so either format ends up far larger than the 8 KB
    // limit below.
    QList<QStringList> rows;
    for (int r = 0; r < 2000; ++r) {
        QStringList row;
        for (int c = 0; c < 20; ++c) row << QString("样品%1-%2").arg(r).arg(c);
        rows << row;
    }
    QWidget window;
    QTableWidget* grid = MakeGrid(&window, rows);
    // The same checks run for CSV and for .xlsx, each against its own existing file.
    for (const char* name : {"大表.csv", "大表.xlsx"}) {
        const QString target = Path(QString::fromUtf8(name));
        WriteBytes(target, "old contents");
        ScriptedPrompter prompts;
        prompts.ExpectSaveFile(target);
        prompts.ExpectMessage(PromptAnswer::Yes);
        prompts.ExpectMessage();
        QString fileName;
        bool saved = true;
        {
            // The limit lives only in this block. It covers just the save and is gone before the
            // checks read the target and count the files.
            test::FileSizeLimit nearlyFull(8 * 1024);  // the .xlsx packs to about 17 KB
            saved = SaveGridToSpreadsheet(grid, fileName, false);
        }
        EXPECT_FALSE(saved) << name;
        EXPECT_TRUE(prompts.Last().text.startsWith("文件没有保存!")) << name;
        EXPECT_EQ(ReadBytes(target), "old contents") << name;
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << name << ": no temporary file left behind";
        // Removing the target lets the next iteration's count of 1 mean only its own file.
        QFile::remove(target);
    }
}

TEST_F(SpreadsheetTest, SaveFailuresAndUnopenableFilesAreReported) {
    QWidget window;
    QTableWidget* grid = MakeGrid(&window, {{"表头"}});
    ScriptedPrompter prompts;
    // Saving into a folder that doesn't exist fails without any dialog, since fileName is set. The
    // only prompt is the failure message.
    prompts.ExpectMessage();
    QString missingFolder = Path("没有这个文件夹/结果.xlsx");
    EXPECT_FALSE(SaveGridToSpreadsheet(grid, missingFolder, false));
    EXPECT_TRUE(prompts.Last().text.startsWith("文件没有保存!"));

    // From here the opener reports that the file could not be opened.
    openResult_ = false;
    prompts.ExpectMessage();
    QString fileName = Path("打不开.xlsx");
    // The save still returns true, because the file was written. The opener's failure only
    // produces a message.
    EXPECT_TRUE(SaveGridToSpreadsheet(grid, fileName, true));  // written, but not opened
    EXPECT_TRUE(prompts.Last().text.contains("无法用关联的程序打开文件"));

    QString none;
    // An empty name from the dialog means the user cancelled. The save returns false, and no
    // message is scripted.
    prompts.ExpectSaveFile(QString());  // the user cancels
    EXPECT_FALSE(SaveGridToSpreadsheet(grid, none, true));
}

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(SpreadsheetTest, LegacyXlsLoadsFromTheRowAfterItsHeader) {
    // grid.xls was converted by LibreOffice from grid.fods beside it. Its first sheet "数据":
    //   编号  | 浓度(mg/L) | 吸光度 |
    //   1     | 0.5        | 0.123  | 额外   (the start row: four columns wide)
    //   2     | 1          | 0.245  |
    //   3     | 1.5        |        |
    //   样品A | 2.25       | 0.5    |
    //         | 9          | 9      |        (empty first column ends the data)
    //   99    | 99         | 99     |
    SetOption(option::kPotentiometricFolder, dir_.path() + "/电位");
    QWidget window;
    QTableWidget* grid = MakeGrid(&window, {{"a", "b", "c"}, {"x", "y", "z"}});
    // With only 3 rows, row 2 has no items. Loading must grow the grid to 5 rows and 4 columns.
    grid->setRowCount(3);  // too few rows: the grid grows

    ScriptedPrompter prompts;
    prompts.ExpectOpenFile(QStringLiteral(TAVRIX_EXCHANGE_DATA "/grid.xls"));
    QString fileName;
    // The option key names the folder option the open dialog starts in, as the dialog.folder check
    // shows.
    ASSERT_TRUE(LoadGridFromSpreadsheet(grid, fileName, option::kPotentiometricFolder));
    const FileDialogRequest& dialog = prompts.Prompts().at(0).file;
    EXPECT_EQ(dialog.folder, dir_.path() + "/电位");
    EXPECT_EQ(dialog.filter,
              "电子表格文件(*.xlsx;*.xls;*.csv)|*.xlsx;*.xls;*.csv|Excel 2007文件(*.xlsx)|*.xlsx|"
              "Excel 97-2003文件(*.xls)|*.xls|CSV文件(*.csv)|*.csv");

    // Row 0 is blank because the header row is cleared. Rows 1 to 4 hold the four data rows.
    // Loading stops at the row whose first column is empty, so the 99 row is absent.
    const QList<QStringList> expected = {
        {"", "", "", ""},     {"1", "0.5", "0.123", "额外"}, {"2", "1", "0.245", ""},
        {"3", "1.5", "", ""}, {"样品A", "2.25", "0.5", ""},
    };
    ASSERT_EQ(grid->rowCount(), expected.size());  // grown from 3 rows and 3 columns
    ASSERT_EQ(grid->columnCount(), 4);
    for (int r = 0; r < expected.size(); ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Text(grid, r, c), expected[r][c]) << r << "," << c;
    }
    EXPECT_EQ(window.windowTitle(), fileName);
}

// Damaged legacy files that make the .xls library allocate without end, read past a buffer or
// leak: each is refused with a message, and the program goes on (the library runs apart).
TEST_F(SpreadsheetTest, DamagedXlsIsRefusedAndTheProgramGoesOn) {
    for (const char* name :
         {"xls-unbounded-alloc.xls", "xls-iconv-overread.xls", "xls-leak-cfbf.xls"}) {
        QString error;
        // A refused file gives no sheet and an error text for the caller to show.
        const auto sheet =
            ReadSheet(QStringLiteral(TAVRIX_EXCHANGE_DATA "/damaged/") + name, &error);
        EXPECT_FALSE(sheet) << name;
        EXPECT_TRUE(error.startsWith("文件没有读入!")) << name << ": " << error.toStdString();
    }
    // The sound file beside them still reads.
    QString error;
    // Reading the good file in the same process after the damaged ones shows the reader still
    // works.
    const auto good = ReadSheet(QStringLiteral(TAVRIX_EXCHANGE_DATA "/grid.xls"), &error);
    ASSERT_TRUE(good) << error.toStdString();
    // Row 4 column 0 matches "样品A" in the table in LegacyXlsLoadsFromTheRowAfterItsHeader,
    // counting the header as row 0.
    EXPECT_EQ(CellText(CellAt(*good, 4, 0)), "样品A");
}

TEST_F(SpreadsheetTest, CsvWithNumericFirstCellLoadsFromItsFirstRow) {
    const QString path = Path("滴定.csv");
    // A UTF-8 byte order mark, a quoted comma, doubled quotes with an embedded line break, a short
    // row, an all-empty row that ends the data, and a row after it that must not load.
    WriteBytes(path,
               "\xEF\xBB\xBF"
               "0.00,7.01,\"备注, 第一\"\r\n"
               "1.00,7.35,\"含\"\"引号\"\"\nand a line break\"\r\n"
               "2.00,8.10\r\n"
               ",,\r\n"
               "9,9,9\r\n");
    QWidget window;
    // The first file cell is numeric, so file row 0 is data and lands in grid row 1, below the
    // grid's header row.
    QTableWidget* grid = MakeGrid(&window, {{"V", "pH", "注"}});
    ScriptedPrompter prompts;
    prompts.ExpectOpenFile(path);
    QString fileName;
    ASSERT_TRUE(LoadGridFromSpreadsheet(grid, fileName, QString()));
    EXPECT_EQ(prompts.Prompts().at(0).file.folder, dir_.path());  // blank key: program folder
    // The byte order mark is stripped: the first cell reads exactly "0.00".
    EXPECT_EQ(Text(grid, 1, 0), "0.00");
    EXPECT_EQ(Text(grid, 1, 2), "备注, 第一");
    EXPECT_EQ(Text(grid, 2, 2), "含\"引号\"\nand a line break");
    EXPECT_EQ(Text(grid, 3, 1), "8.10");
    // The short row's missing third field reads as empty.
    EXPECT_EQ(Text(grid, 3, 2), "");
    // The header plus three data rows. The ",," row ends the data, so "9,9,9" is not loaded.
    EXPECT_EQ(grid->rowCount(), 4);
}

TEST_F(SpreadsheetTest, CancelledOrUnreadableLoadLeavesTheGridAlone) {
    QWidget window;
    window.setWindowTitle("电位滴定");
    QTableWidget* grid = MakeGrid(&window, {{"V", "E"}, {"1", "2"}});
    const QString broken = Path("坏.xlsx");
    // The file starts with the zip local-header signature but is not a valid zip.
    WriteBytes(broken, "PK\x03\x04 not really a zip");

    ScriptedPrompter prompts;
    // fileName only receives the loaded name, since loading always asks. On failure it must keep
    // this earlier value.
    QString fileName = "之前的文件";
    prompts.ExpectOpenFile(QString());
    // A cancelled open returns false with no message.
    EXPECT_FALSE(LoadGridFromSpreadsheet(grid, fileName, QString()));
    prompts.ExpectOpenFile(broken);
    prompts.ExpectMessage();
    // An unreadable file returns false after a critical message.
    EXPECT_FALSE(LoadGridFromSpreadsheet(grid, fileName, QString()));
    EXPECT_TRUE(prompts.Last().text.startsWith("文件没有读入!"));
    EXPECT_EQ(prompts.Last().icon, MessageIcon::Critical);

    // Neither failure touched the grid, the name or the window title.
    EXPECT_EQ(Text(grid, 0, 0), "V");
    EXPECT_EQ(Text(grid, 1, 1), "2");
    EXPECT_EQ(fileName, "之前的文件");
    EXPECT_EQ(window.windowTitle(), "电位滴定");
}

// Minimal workbook parts for files no spreadsheet program would write.
const QByteArray kRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";
// sheet2.xml comes first in the workbook: it is the first worksheet.
const QByteArray kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"数据\" sheetId=\"2\" r:id=\"rId2\"/>"
    "<sheet name=\"旧\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The rich-text string has runs "H", "2" and "O ". Its phonetic rPh text must not be added, which
// gives "H2O ". The third string is unescaped once, to the literal "_x0041_".
const QByteArray kStrings =
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>硫酸</t></si>"
    "<si><r><t>H</t></r><r><rPr><vertAlign val=\"subscript\"/></rPr><t>2</t></r>"
    "<r><t xml:space=\"preserve\">O </t></r><rPh sb=\"0\" eb=\"1\"><t>みず</t></rPh></si>"
    "<si><t>_x005F_x0041_</t></si>"  // a literal "_x0041_", escaped as Excel escapes it
    "</sst>";
// A cell's s attribute indexes cellXfs. Index 1 uses custom format 164, which shows 2.5 as
// "2.500". The format 164 in cellStyleXfs must not affect cells without s, which use cellXfs 0.
const QByteArray kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.000_ \"/></numFmts>"
    "<cellStyleXfs><xf numFmtId=\"164\"/></cellStyleXfs>"
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"2\"/>"
    "<xf numFmtId=\"10\"/></cellXfs></styleSheet>";

// Wraps row XML in the worksheet and sheetData elements with the main namespace.
QByteArray SheetXml(const QByteArray& rows) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

TEST_F(SpreadsheetTest, XlsxReaderTakesTheFirstWorksheetAndEveryKindOfCell) {
    const QString path = Path("外来.xlsx");
    // sheet1.xml holds 666 but is listed second in the workbook, so its value must not appear. The
    // relationships mix relative and absolute targets.
    WriteZip(path,
             {{"xl/workbook.xml", kWorkbook},
              {"xl/_rels/workbook.xml.rels", kRels},
              {"xl/sharedStrings.xml", kStrings},
              {"xl/styles.xml", kStyles},
              {"xl/worksheets/sheet1.xml", SheetXml("<row r=\"1\"><c><v>666</v></c></row>")},
              {"xl/worksheets/sheet2.xml",
               SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                        "<c r=\"B1\" t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
                        "<c r=\"D1\" t=\"inlineStr\"><is><t>行内_x000D_文字</t></is></c></row>"
                        "<row r=\"3\"><c r=\"A3\" s=\"1\"><v>2.5</v></c>"
                        "<c s=\"2\"><v>0.1</v></c><c s=\"3\"><v>0.125</v></c>"
                        "<c t=\"b\"><v>1</v></c>"
                        "<c t=\"str\"><f>A1&amp;\"x\"</f><v>硫酸x</v></c>"
                        "<c t=\"e\"><v>#DIV/0!</v></c><c s=\"1\"/></row>")}});
    QString error;
    const std::optional<Sheet> sheet = ReadSheet(path, &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    // The third row-1 cell has no r attribute and follows B1 into column C. In D1, "_x000D_"
    // becomes a carriage return.
    const QStringList row1 = {"硫酸", "H2O ", "_x0041_", "行内\r文字"};
    // Row 3 runs on from A3 through cells without references: a styled number, a boolean shown as
    // TRUE, a formula's cached string, an error text, and an empty styled cell.
    const QStringList row3 = {"2.500", "0.10", "0.125", "TRUE", "硫酸x", "#DIV/0!", ""};
    for (int c = 0; c < row1.size(); ++c) EXPECT_EQ(CellText(CellAt(*sheet, 0, c)), row1[c]);
    // Spreadsheet row 2 is absent from the XML and reads as empty cells.
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(CellText(CellAt(*sheet, 1, c)).isEmpty());
    for (int c = 0; c < row3.size(); ++c) EXPECT_EQ(CellText(CellAt(*sheet, 2, c)), row3[c]);
    // A styled number is still a number, even though it is shown with three decimals.
    EXPECT_TRUE(CellAt(*sheet, 2, 0).IsNumber());
}

TEST_F(SpreadsheetTest, MalformedFilesGiveAMessageNeverACrash) {
    // A valid workbook to cut short.
    QString good = Path("good.xlsx");
    QWidget window;
    // A real workbook from the save path, to be cut short below.
    ASSERT_TRUE(SaveGridToSpreadsheet(MakeGrid(&window, kResultRows), good, false));
    const QByteArray whole = ReadBytes(good);

    // Each of the 400 rows puts a cell in column XFD, the 16384th column. The beyond-excel case
    // goes one column further, with XFE.
    QByteArray manyFarCells;
    for (int r = 1; r <= 400; ++r)
        manyFarCells +=
            QByteArray("<row><c r=\"XFD") + QByteArray::number(r) + "\"><v>1</v></c></row>";
    const QList<std::pair<QString, QByteArray>> base = {{"xl/workbook.xml", kWorkbook},
                                                        {"xl/_rels/workbook.xml.rels", kRels},
                                                        {"xl/sharedStrings.xml", kStrings},
                                                        {"xl/styles.xml", kStyles}};
    // Adds only sheet2.xml, the part that rId2, the first sheet in kWorkbook, points to.
    auto withSheet = [&](const QByteArray& sheet2) {
        auto parts = base;
        parts.append({"xl/worksheets/sheet2.xml", sheet2});
        return parts;
    };

    // A case is written as bytes when parts is empty, otherwise as a zip of the parts. The empty
    // cases therefore write zero-byte files.
    struct Case {
        const char* name;
        QByteArray bytes;                             // the file as it is, or
        QList<std::pair<QString, QByteArray>> parts;  // a zip made of these parts
    };
    // no-worksheet-part lacks the sheet the workbook names. string-index points past the three
    // shared strings. A0 names row zero. Every case must be refused.
    const QList<Case> cases = {
        {"empty.xlsx", "", {}},
        {"empty.xls", "", {}},
        {"empty.csv", "", {}},
        {"truncated.xlsx", whole.left(whole.size() / 2), {}},
        {"tail-cut.xlsx", whole.left(whole.size() - 30), {}},
        {"text.xlsx", "这不是电子表格", {}},
        {"text.xls", "这不是电子表格", {}},
        {"notes.txt.doc", "plain", {}},
        {"ole-garbage.xls",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(600, 'x'),
         {}},
        {"half.xls", ReadBytes(TAVRIX_EXCHANGE_DATA "/grid.xls").left(3000), {}},
        {"binary.csv", QByteArray("a,b\0c", 5), {}},
        {"open-quote.csv", "a,\"never closed\n1,2\n", {}},
        {"no-workbook.xlsx", {}, {{"xl/worksheets/sheet1.xml", SheetXml("")}}},
        {"no-worksheet-part.xlsx", {}, base},
        {"bad-xml.xlsx", {}, withSheet("<worksheet><sheetData><row><c><v>1</sheetData>")},
        {"string-index.xlsx", {}, withSheet(SheetXml("<row><c t=\"s\"><v>99</v></c></row>"))},
        {"cell-ref.xlsx", {}, withSheet(SheetXml("<row><c r=\"A0\"><v>1</v></c></row>"))},
        {"beyond-excel.xlsx", {}, withSheet(SheetXml("<row><c r=\"XFE1\"><v>1</v></c></row>"))},
        {"far-cells.xlsx", {}, withSheet(SheetXml(manyFarCells))},
    };
    for (const Case& c : cases) {
        const QString path = Path(QString::fromUtf8(c.name));
        if (c.parts.isEmpty())
            WriteBytes(path, c.bytes);
        else
            WriteZip(path, c.parts);
        QString error;
        EXPECT_FALSE(ReadSheet(path, &error)) << c.name;
        // Every error starts with the read-failure prefix followed by a line break.
        EXPECT_TRUE(error.startsWith("文件没有读入!\n")) << c.name << ": " << error.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// New workbook and CSV

TEST_F(SpreadsheetTest, NewSpreadsheetCreatesAnEmptyWorkbookButNeverReplacesAFile) {
    ScriptedPrompter prompts;
    prompts.ExpectSaveFile(Path("新表格"));
    // An empty option key makes the dialog start in the program folder. The name typed has no
    // extension.
    ASSERT_TRUE(NewSpreadsheet(QString()));
    const FileDialogRequest& dialog = prompts.Prompts().at(0).file;
    EXPECT_EQ(dialog.title, "新建电子表格文件");
    // The dialog proposes a default base name, and the user accepts it.
    EXPECT_EQ(dialog.proposed, "新表格");
    EXPECT_EQ(dialog.folder, dir_.path());
    const QString created = Path("新表格.xlsx");
    // .xlsx is appended, and the new file is handed to the opener.
    ASSERT_EQ(opened_, QStringList{created});
    // The new workbook has one sheet, named Sheet1, in workbook.xml.
    EXPECT_TRUE(ZipPart(created, "xl/workbook.xml").contains("name=\"Sheet1\""));
    QString error;
    const auto sheet = ReadSheet(created, &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    // The new workbook reads back with no cells.
    EXPECT_TRUE(sheet->isEmpty());

    const QString existing = Path("已有.xlsx");
    WriteBytes(existing, "someone's workbook");
    prompts.ExpectSaveFile(existing);
    // Choosing an existing file still returns true. The file is not rewritten but opened as it is.
    ASSERT_TRUE(NewSpreadsheet(QString(), Path("")));
    EXPECT_EQ(ReadBytes(existing), "someone's workbook");
    EXPECT_EQ(opened_.last(), existing);

    // Cancelling returns false and opens nothing, so the opener has seen only the two earlier
    // paths.
    prompts.ExpectSaveFile(QString());
    EXPECT_FALSE(NewSpreadsheet(QString()));
    EXPECT_EQ(opened_.size(), 2);
}

// Every text a grid cell can hold comes back from an .xlsx as typed, including characters XML
// cannot carry, which are written escaped.
TEST_F(SpreadsheetTest, XlsxKeepsTextsXmlCannotHold) {
    // U+FFFF and U+FFFE are noncharacters, 0xD800 is an unpaired surrogate, and \x01 and \x1F are
    // control characters. None of them may appear in XML text, so they must be written escaped.
    // CR, tab and a supplementary-plane character must also survive.
    const QStringList texts = {QString::fromUtf16(u"a\uFFFFb"), QString(QChar(0xFFFE)),
                               QString(QChar(0xD800)),          QStringLiteral("\x01\x1F"),
                               QStringLiteral("回\r车"),        QStringLiteral("制\t表"),
                               QStringLiteral("𠀀扩展")};
    Sheet sheet;
    // SetCell places each text in row 0, one per column.
    for (int c = 0; c < texts.size(); ++c) SetCell(sheet, 0, c, CellFromText(texts[c]));
    const QString path = Path("转义.xlsx");
    QString error;
    // WriteXlsx writes the sheet directly, with no prompts or grid involved.
    ASSERT_TRUE(WriteXlsx(path, sheet, &error)) << error.toStdString();
    const auto back = ReadSheet(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    for (int c = 0; c < texts.size(); ++c) {
        EXPECT_EQ(CellText(CellAt(*back, 0, c)), texts[c]) << c;
    }
}

TEST_F(SpreadsheetTest, CsvWrittenAndReadBackKeepsAwkwardTexts) {
    Sheet sheet;
    // A comma, a quote, an embedded CRLF, surrounding spaces, an empty text, and "1.50", a number
    // with display decimals.
    const QStringList texts = {"逗号,分隔", "引\"号", "两\r\n行", " 前后空格 ", "", "1.50"};
    // These go in row 1; row 0 holds the cells that start with U+FEFF.
    for (int c = 0; c < texts.size(); ++c) SetCell(sheet, 1, c, CellFromText(texts[c]));
    // A first cell beginning with U+FEFF used to vanish as the file's byte order mark.
    const QString mark = QString(QChar(0xFEFF));
    SetCell(sheet, 0, 0, CellFromText(mark));
    SetCell(sheet, 0, 1, CellFromText(mark + "硫酸"));
    const QString path = Path("导出.csv");
    QString error;
    ASSERT_TRUE(WriteCsv(path, sheet, &error)) << error.toStdString();
    // The writer prefixes the file with a UTF-8 byte order mark.
    EXPECT_TRUE(ReadBytes(path).startsWith("\xEF\xBB\xBF"));
    const auto back = ReadSheet(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    // Exactly two rows come back, and neither the empty text nor the embedded line break adds a
    // row.
    EXPECT_EQ(back->size(), 2);
    for (int c = 0; c < texts.size(); ++c) EXPECT_EQ(CellText(CellAt(*back, 1, c)), texts[c]);
    EXPECT_EQ(CellText(CellAt(*back, 0, 0)), mark);
    EXPECT_EQ(CellText(CellAt(*back, 0, 1)), mark + "硫酸");

    // Chinese spreadsheet programs save CSV in GB18030.
    WriteBytes(path, QByteArray("\xC1\xF2\xCB\xE1,98.5\r\n"));  // "硫酸,98.5"
    // The rewritten file has no UTF-8 mark, and its GB18030 bytes must still read as the expected
    // text.
    const auto gb = ReadSheet(path, &error);
    ASSERT_TRUE(gb) << error.toStdString();
    EXPECT_EQ(CellText(CellAt(*gb, 0, 0)), "硫酸");
}

}  // namespace
}  // namespace tavrix
