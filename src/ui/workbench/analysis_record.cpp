// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/analysis_record.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <set>

#include "data/method_parameters.h"
#include "data/std_solutions.h"
#include "data/value_text.h"
#include "engine/analysis/analysis_type.h"
#include "engine/analysis/result_sheet.h"

namespace tavrix {

namespace {

QString Str(const std::string& s) { return QString::fromStdString(s); }

// An absent value becomes an empty string, which AddIf then drops, so a parameter the method never
// stored leaves no caption in the record.
QString Number(const std::optional<double>& v) { return v ? ValueText(QVariant(*v)) : QString(); }

void AddIf(AnalysisRecordMethod& m, const QString& caption, const QString& value) {
    // Values that are empty or only whitespace are skipped, so only captions with something to
    // read reach the record.
    if (!value.trimmed().isEmpty()) m.parameters.append({caption, value});
}

// The titrant as the analyst names it: solution name and concentration in mol/L.
void AddSolution(AnalysisRecordMethod& m, const QString& caption, int id) {
    // An id of zero or below means no solution is set, and an id the store cannot find is skipped
    // the same way, so neither case adds a caption.
    if (id <= 0) return;
    const std::optional<data::StdSolution> s = data::StdSolutionById(id);
    if (!s) return;
    AddIf(m, caption, s->name);
    // The concentration caption is the solution caption plus a unit suffix, for example
    // "标准溶液浓度(mol/L)". It is left out when the stored concentration is null, and its decimals
    // follow the stored value.
    if (!s->concentration.isNull())
        AddIf(m, caption + QStringLiteral("浓度(mol/L)"),
              QFormatNum(s->concentration, QDecimalPlaces(s->concentration)));
}

// The method name is always set, so a method that no longer loads is still listed, with its name
// and no parameters.
AnalysisRecordMethod KeyParameters(int methodId, const QString& name) {
    AnalysisRecordMethod m;
    m.method = name;
    const std::optional<data::MethodParameters> p = data::MethodStore::Load(methodId);
    if (!p) return m;
    if (p->type) AddIf(m, QStringLiteral("分析类别"), Str(std::string(AnalysisTypeName(*p->type))));
    AddIf(m, QStringLiteral("样品量"), Number(p->sampleAmount));
    if (p->unit) AddIf(m, QStringLiteral("计算单位"), *p->unit);
    AddIf(m, QStringLiteral("附加"), p->additive);
    // A method stored without a type gets the titration parameters, although the "分析类别" line above
    // is left out for it.
    switch (p->type.value_or(AnalysisType::Titration)) {
        case AnalysisType::Titration: {
            const data::TitrationParameters& t = p->titration;
            AddSolution(m, QStringLiteral("标准溶液"), t.stdSolutionId);
            AddIf(m, QStringLiteral("计算摩尔量"), Number(t.molarMass));
            AddIf(m, QStringLiteral("分析倍数"), Number(t.multiple));
            // Back titration and blank only where the method uses them.
            if (t.excessStdSolutionId > 0) {
                AddSolution(m, QStringLiteral("过量标液"), t.excessStdSolutionId);
                AddIf(m, QStringLiteral("过量标液体积(ml)"), Number(t.excessVolume));
            }
            // The blank is listed only when a type is set and it is not "无". An empty type and "无"
            // both mean the method uses no blank.
            if (!t.blankType.isEmpty() && t.blankType != QStringLiteral("无")) {
                AddIf(m, QStringLiteral("空白类型"), t.blankType);
                AddIf(m, QStringLiteral("空白体积(ml)"), Number(t.blankVolume));
            }
            AddIf(m, QStringLiteral("密度"), Number(t.density));
            break;
        }
        case AnalysisType::Gravimetric:
            AddIf(m, QStringLiteral("分析倍数"), Number(p->gravimetric.multiple));
            AddIf(m, QStringLiteral("换算系数"), Number(p->gravimetric.factor));
            break;
        case AnalysisType::Drying:
            AddIf(m, QStringLiteral("换算系数"), Number(p->drying.factor));
            break;
        case AnalysisType::Photometric:
            AddIf(m, QStringLiteral("配制体积(ml)"), Number(p->photometric.totalVolume));
            AddIf(m, QStringLiteral("试样体积(ml)"), Number(p->photometric.aliquotVolume));
            AddIf(m, QStringLiteral("密度"), Number(p->photometric.density));
            break;
    }
    return m;
}

// NotChecked, and any value not named here, gives an empty verdict cell.
QString VerdictText(LimitCheck check) {
    switch (check) {
        case LimitCheck::Pass:
            return QStringLiteral("合格");
        case LimitCheck::Fail:
            return QStringLiteral("不合格");
        case LimitCheck::NotChecked:
            break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Layout. Everything is measured in the writer's device units (300 dpi) from point sizes.

constexpr int kDpi = 300;
// Converts millimetres to 300-dpi device units, rounded to the nearest unit. For example, Mm(8) is
// 8 × 300 / 25.4 = 94.49, and adding 0.5 truncates to 94.
int Mm(double mm) { return static_cast<int>(mm * kDpi / 25.4 + 0.5); }

QFont RecordFont(double points, bool bold = false) {
    // The CJK family the desktop installs with fonts-noto-cjk; Qt falls back per glyph when a
    // different CJK font is the only one present.
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // The style hint lets the font matcher pick some sans-serif family when the named family is
    // missing.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

class RecordPainter {
  public:
    RecordPainter(QPdfWriter& writer, QPainter& painter) : writer_(writer), p_(painter) {
        // The paint rect already excludes the page margins, so every x and y below starts at 0
        // inside the margins.
        const QRect page = writer.pageLayout().paintRectPixels(kDpi);
        width_ = page.width();
        height_ = page.height();
    }

    int y() const { return y_; }
    int Width() const { return width_; }

    // The footer strip is reserved on every page. When the block does not fit, exactly one new
    // page is started, y restarts at 0 and that page's footer is drawn. A block taller than a page
    // still overflows it.
    void NewPageIfNeeded(int needed) {
        if (y_ + needed <= height_ - footer_) return;
        writer_.newPage();
        ++page_;
        y_ = 0;
        Footer();
    }
    void Footer() {
        p_.setFont(RecordFont(8));
        // The page number sits in the footer strip, 2 mm below its top edge, aligned right.
        const QRect r(0, height_ - footer_ + Mm(2), width_, footer_ - Mm(2));
        p_.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 页").arg(page_));
    }

    void Title(const QString& text) {
        p_.setFont(RecordFont(18, true));
        const int h = p_.fontMetrics().height();
        p_.drawText(QRect(0, y_, width_, h), Qt::AlignHCenter | Qt::AlignVCenter, text);
        // The title is not checked against the page end, because it is drawn only at the top of
        // the first page.
        y_ += h + Mm(3);
    }

    // Caption/value pairs flowing across the line, wrapping when the line is full.
    void Fields(const QVector<QPair<QString, QString>>& fields, double points = 10.5) {
        p_.setFont(RecordFont(points));
        const QFontMetrics fm = p_.fontMetrics();
        const int gap = Mm(8);
        int x = 0;
        // Room is asked for only one line. Each wrapped line asks again at 257.
        NewPageIfNeeded(fm.height());
        for (const auto& [caption, value] : fields) {
            const QString text = caption + QStringLiteral("：") + value;
            const int w = fm.horizontalAdvance(text);
            // A line wraps only when it already holds a field. A single field wider than the page
            // stays alone on its line, and its drawing rect is clipped to the page width.
            if (x > 0 && x + w > width_) {
                x = 0;
                y_ += fm.height() + Mm(1);
                NewPageIfNeeded(fm.height());
            }
            p_.drawText(QRect(x, y_, std::min(w, width_), fm.height()), Qt::AlignLeft, text);
            // Fields are 8 mm apart, which is 94 units.
            x += w + gap;
        }
        y_ += fm.height() + Mm(2);
    }

    void Heading(const QString& text) {
        p_.setFont(RecordFont(11, true));
        const int h = p_.fontMetrics().height();
        // Room for three lines is asked, so a heading is never left alone at the foot of a page
        // with nothing under it.
        NewPageIfNeeded(h * 3);
        y_ += Mm(2);
        p_.drawText(QRect(0, y_, width_, h), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += h + Mm(1);
    }

    // A ruled table; each row is as tall as its tallest wrapped cell. The header row repeats
    // on every page the table runs onto.
    void Table(const QStringList& header, const QVector<double>& weights,
               const QVector<QStringList>& rows) {
        double total = 0;
        for (double w : weights) total += w;
        QVector<int> widths;
        int used = 0;
        for (int i = 0; i < weights.size(); ++i) {
            // Each column gets its share of the width, and the last column takes what remains, so
            // rounding never leaves a gap at the right edge. For example, a width of 1000 with
            // weights {1, 1, 1} gives 333, 333 and 334.
            const int w = i + 1 == weights.size() ? width_ - used
                                                  : static_cast<int>(width_ * weights[i] / total);
            widths.append(w);
            used += w;
        }
        // The height is measured with the painter's current font. This is why the font is set at
        // 312 and 316 before rowHeight is called outside drawRow.
        const auto rowHeight = [&](const QStringList& cells) {
            int h = 0;
            // Cells beyond the number of columns are ignored. Missing cells are drawn empty at
            // 307.
            for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
                const QRect r = p_.fontMetrics().boundingRect(
                    QRect(0, 0, widths[i] - 2 * pad_, 100000), Qt::TextWordWrap, cells[i]);
                h = std::max(h, r.height());
            }
            // A row is at least one line tall, plus padding above and below. An empty row
            // therefore still gets a full ruled line.
            return std::max(h, p_.fontMetrics().height()) + 2 * pad_;
        };
        const auto drawRow = [&](const QStringList& cells, bool bold) {
            p_.setFont(RecordFont(9, bold));
            const int h = rowHeight(cells);
            int x = 0;
            for (int i = 0; i < widths.size(); ++i) {
                const QRect cell(x, y_, widths[i], h);
                p_.drawRect(cell);
                const int flags = Qt::AlignVCenter | Qt::TextWordWrap |
                                  (i < 3 ? Qt::AlignLeft : Qt::AlignHCenter);
                p_.drawText(cell.adjusted(pad_, pad_, -pad_, -pad_), flags,
                            i < cells.size() ? cells[i] : QString());
                x += widths[i];
            }
            y_ += h;
        };
        p_.setFont(RecordFont(9, true));
        // Room for two header heights is asked, so the header is not left at a page foot without a
        // row under it.
        NewPageIfNeeded(rowHeight(header) * 2);
        drawRow(header, true);
        for (const QStringList& row : rows) {
            p_.setFont(RecordFont(9));
            const int h = rowHeight(row);
            // Passing height_ always forces a new page, and the header is drawn again on it. A row
            // taller than a whole page is still drawn on that page.
            if (y_ + h > height_ - footer_) {
                NewPageIfNeeded(height_);
                drawRow(header, true);
            }
            drawRow(row, false);
        }
        y_ += Mm(2);
    }

    // Lines to sign, kept together at the foot of the record.
    void Signatures(const QStringList& captions) {
        p_.setFont(RecordFont(10.5));
        const QFontMetrics fm = p_.fontMetrics();
        const int h = fm.height() + Mm(10);
        NewPageIfNeeded(h);
        y_ += Mm(8);
        // Each caption gets an equal slot of the width: here, four quarters.
        const int slot = width_ / static_cast<int>(captions.size());
        for (int i = 0; i < captions.size(); ++i) {
            const int x = i * slot;
            const QString caption = captions[i] + QStringLiteral("：");
            const int cw = fm.horizontalAdvance(caption);
            p_.drawText(QRect(x, y_, cw, fm.height()), Qt::AlignLeft | Qt::AlignBottom, caption);
            const int lineY = y_ + fm.height();
            // The line runs from the end of the caption to 8 mm before the slot ends, which
            // separates the lines of neighbouring captions.
            p_.drawLine(x + cw, lineY, x + slot - Mm(8), lineY);
        }
        y_ += fm.height() + Mm(2);
    }

  private:
    QPdfWriter& writer_;
    QPainter& p_;
    int width_ = 0, height_ = 0;
    int y_ = 0;
    int page_ = 1;
    // footer_ is 94 units tall and pad_ is 14 units: 1.2 mm at 300 dpi.
    const int footer_ = Mm(8);
    const int pad_ = Mm(1.2);
};

}  // namespace

bool AnalysisRecord::HasResults() const {
    // Returns true at the first non-empty mean or replicate. Deviation and verdict alone do not
    // count as a result.
    for (const AnalysisRecordRow& row : rows) {
        if (!row.mean.isEmpty()) return true;
        for (const QString& r : row.replicates)
            if (!r.isEmpty()) return true;
    }
    return false;
}

AnalysisRecord CollectAnalysisRecord(const ResultSheet& sheet, const QString& product,
                                     const QString& standard, const QString& analyst,
                                     const QDate& date) {
    AnalysisRecord record;
    record.product = product;
    record.standard = standard;
    record.analyst = analyst;
    record.date = date;
    std::set<int> listed;
    // Row 0 is not read. Records start from sheet row 1.
    for (int r = 1; r < sheet.RowCount(); ++r) {
        const ResultRowSpec& spec = sheet.Spec(r);
        AnalysisRecordRow row;
        row.index = Str(spec.index);
        row.limit = Str(spec.limit);
        row.method = Str(spec.method);
        bool anyResult = false;
        // Empty replicate texts are kept as well, so every row holds kReplicates entries and its
        // cells stay under the right header columns.
        for (int i = 1; i <= ResultSheet::kReplicates; ++i) {
            row.replicates << Str(sheet.Text(r, ResultSheet::ReplicateColumn(i)));
            anyResult = anyResult || !row.replicates.back().isEmpty();
        }
        row.mean = Str(sheet.Text(r, ResultSheet::kMeanColumn));
        row.deviation = Str(sheet.Text(r, ResultSheet::kDeviationColumn));
        row.verdict = VerdictText(sheet.Verdict(r, ResultSheet::kMeanColumn));
        // A row with no method is kept only if a replicate holds a result. A mean alone does not
        // keep it. Rows with a method are kept even when empty.
        if (spec.methodId == 0 && !anyResult) continue;
        record.rows.append(row);
        // The set lists each method once, at its first row, even when several rows use it.
        if (spec.methodId > 0 && listed.insert(spec.methodId).second)
            record.methods.append(KeyParameters(spec.methodId, row.method));
    }
    return record;
}

bool WriteAnalysisRecordPdf(const AnalysisRecord& record, const QString& file, QString* error) {
    // Written beside the target and renamed over it only when every byte is out: a full disk
    // or a size limit leaves the old record as it was and is reported, never half a file.
    QSaveFile out(file);
    // The device's own error text is appended when it has one. cancelWriting keeps the old file at
    // the target.
    const auto fail = [&out, &file, error] {
        if (error) {
            *error = QStringLiteral("无法写入文件：") + file;
            if (!out.errorString().isEmpty()) *error += QStringLiteral("\n") + out.errorString();
        }
        out.cancelWriting();
        return false;
    };
    if (!out.open(QIODevice::WriteOnly)) return fail();
    QPdfWriter writer(&out);
    writer.setResolution(kDpi);
    writer.setTitle(QStringLiteral("原始记录 ") + record.product);
    writer.setCreator(QStringLiteral("Tavrix"));
    // A4 landscape, with 15 mm margins left and right and 12 mm top and bottom.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = QStringLiteral("无法生成PDF文件：") + file;
        return false;
    }
    QPen pen(Qt::black);
    // 0.2 mm is 2.36 units, which rounds to 2.
    pen.setWidth(Mm(0.2));
    painter.setPen(pen);

    RecordPainter page(writer, painter);
    // The first page's footer is drawn here. NewPageIfNeeded draws the footers of later pages.
    page.Footer();
    page.Title(QStringLiteral("化验原始记录"));
    page.Fields({{QStringLiteral("品名"), record.product},
                 {QStringLiteral("标准"), record.standard},
                 {QStringLiteral("分析员"), record.analyst},
                 {QStringLiteral("分析日期"), record.date.toString(QStringLiteral("yyyy-MM-dd"))}});

    QStringList header = {QStringLiteral("指标"), QStringLiteral("指标值"), QStringLiteral("方法")};
    // The header has 3 + kReplicates + 3 columns. The 11 weights at 443 give one width per column
    // when kReplicates is 5.
    for (int i = 1; i <= ResultSheet::kReplicates; ++i) header << QString::number(i);
    header << QStringLiteral("平均值") << QStringLiteral("相对偏差(%)") << QStringLiteral("判定");
    QVector<QStringList> rows;
    for (const AnalysisRecordRow& r : record.rows) {
        QStringList cells = {r.index, r.limit, r.method};
        cells << r.replicates << r.mean << r.deviation << r.verdict;
        rows.append(cells);
    }
    // The weights sum to 13.3, so the method column gets 2.6 / 13.3, about 20 % of the width.
    page.Table(header, {1.3, 1.3, 2.6, 1, 1, 1, 1, 1, 1.1, 1.1, 0.9}, rows);

    if (!record.methods.isEmpty()) {
        page.Heading(QStringLiteral("方法参数"));
        for (const AnalysisRecordMethod& m : record.methods) {
            QVector<QPair<QString, QString>> fields = {{QStringLiteral("方法"), m.method}};
            fields += m.parameters;
            // Each method gets its own block of fields, at a smaller size than the header fields.
            page.Fields(fields, 9.5);
        }
    }
    page.Signatures({QStringLiteral("分析人"), QStringLiteral("复核人"), QStringLiteral("审核人"),
                     QStringLiteral("日期")});
    if (!painter.end()) {
        if (error) *error = QStringLiteral("无法生成PDF文件：") + file;
        out.cancelWriting();
        return false;
    }
    // QPdfWriter reports no write error of its own: the device keeps it.
    if (out.error() != QFileDevice::NoError || !out.commit()) return fail();
    return true;
}

}  // namespace tavrix
