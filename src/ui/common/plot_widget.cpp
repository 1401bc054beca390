// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/plot_widget.h"

#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgGenerator>

#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/save_target.h"

namespace tavrix {

// Mouse tracking makes mouseMoveEvent fire without a pressed button, which PointerMoved depends
// on.
PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(240, 180);
}

// The axis captions survive a clear; only the layout, the lines and the tooltip go.
void PlotWidget::ClearPlot() {
    layout_.reset();
    lines_.clear();
    setToolTip({});
    update();
}

// Since the picture is cleared first, lines must be added after the points; lines added earlier
// are dropped.
bool PlotWidget::PlotPoints(const instrumental::Series& x, const instrumental::Series& y) {
    ClearPlot();
    layout_ = instrumental::PlotPoints(x, y);
    update();
    return layout_.has_value();
}

// Segments accumulate until the next ClearPlot or PlotPoints.
void PlotWidget::AddSegments(const std::vector<instrumental::PlotSegment>& segments,
                             const QColor& color) {
    for (const auto& s : segments) lines_.push_back({s, color});
    update();
}

void PlotWidget::AddLine(double x1, double y1, double x2, double y2, const QColor& color) {
    AddSegments({{x1, y1, x2, y2}}, color);
}

void PlotWidget::SetAxisCaptions(const QString& x, const QString& y) {
    xCaption_ = x;
    yCaption_ = y;
    update();
}

// The margins follow the font: the left one fits a tick text as wide as "-0000.00", the top one
// the vertical caption, and the bottom one two lines for the tick texts and the horizontal
// caption. The frame is at least 10 pixels each way, so map and DataAt never divide by a zero
// width.
QRectF PlotWidget::Frame(const QSize& size) const {
    // Room for the tick texts on the left and below, and for the captions.
    const QFontMetrics fm(font());
    const double left = fm.horizontalAdvance(QStringLiteral("-0000.00")) + 6;
    const double top = fm.height() + 8;
    const double bottom = 2 * fm.height() + 10;
    const double right = 12;
    return QRectF(left, top, std::max(10.0, size.width() - left - right),
                  std::max(10.0, size.height() - top - bottom));
}

// The inverse of the mapping in Render. Pixel y grows downwards while data y grows upwards, hence
// the subtraction from l.top. Example: frame left 60 and width 200, layout from 0 to 10, pointer x
// 160 gives 0 + 100 / 200 * 10 = 5. Positions outside the frame give values beyond the edges.
std::optional<QPointF> PlotWidget::DataAt(const QPoint& pos) const {
    if (!layout_) return std::nullopt;
    const QRectF f = Frame(size());
    const auto& l = *layout_;
    const double x = l.left + (pos.x() - f.left()) / f.width() * (l.right - l.left);
    const double y = l.top - (pos.y() - f.top()) / f.height() * (l.top - l.bottom);
    return QPointF(x, y);
}

// Grid and ticks are drawn with antialiasing off and a zero-width cosmetic pen, so they stay one
// pixel sharp; lines and circles are drawn smooth afterwards, and the captions last, outside the
// clip.
void PlotWidget::Render(QPainter& painter, const QSize& size) const {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(font());
    const QFontMetrics fm(font());
    const QRectF f = Frame(size);
    if (layout_) {
        const auto& l = *layout_;
        // Data y equal to l.bottom lands on the frame's lower edge and l.top on its upper edge.
        const auto map = [&](double x, double y) {
            return QPointF(f.left() + (x - l.left) / (l.right - l.left) * f.width(),
                           f.top() + (l.top - y) / (l.top - l.bottom) * f.height());
        };
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 0));
        for (const auto& g : l.gridLines) painter.drawLine(map(g.x1, g.y1), map(g.x2, g.y2));
        for (const auto& t : l.xTicks) {
            const QString text = QString::fromStdString(t.text);
            const QPointF at = map(t.value, l.bottom);
            // Tick texts on the x axis are centred under their value; those on the y axis end 4
            // pixels left of the axis, centred on their value.
            painter.drawText(
                QPointF(at.x() - fm.horizontalAdvance(text) / 2.0, at.y() + fm.ascent() + 3), text);
        }
        for (const auto& t : l.yTicks) {
            const QString text = QString::fromStdString(t.text);
            const QPointF at = map(l.left, t.value);
            painter.drawText(
                QPointF(at.x() - fm.horizontalAdvance(text) - 4, at.y() + fm.ascent() / 2.0 - 1),
                text);
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        // save and restore confine the clip to the lines and circles, so segments reaching past
        // the layout's edges cannot paint over the tick texts while the captions are still drawn
        // outside the frame.
        painter.save();
        painter.setClipRect(f);
        for (const auto& line : lines_) {
            painter.setPen(QPen(line.color, 1.5));
            painter.drawLine(map(line.segment.x1, line.segment.y1),
                             map(line.segment.x2, line.segment.y2));
        }
        // The circle radius comes in data units and is scaled with the horizontal scale, but never
        // drawn smaller than 2.5 pixels, so points stay visible on a wide range.
        const double rx = l.radius / (l.right - l.left) * f.width();
        const double radius = std::max(2.5, rx);
        painter.setPen(QPen(Qt::red, 1.5));
        painter.setBrush(Qt::NoBrush);
        for (const auto& p : l.points) painter.drawEllipse(map(p.x, p.y), radius, radius);
        painter.restore();
    }
    painter.setPen(Qt::black);
    if (!yCaption_.isEmpty()) painter.drawText(QPointF(4, fm.ascent() + 2), yCaption_);
    if (!xCaption_.isEmpty()) {
        painter.drawText(QPointF(size.width() - fm.horizontalAdvance(xCaption_) - 6,
                                 size.height() - fm.descent() - 3),
                         xCaption_);
    }
}

void PlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, size());
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
    // Without a layout DataAt gives nothing and no signal is emitted.
    if (const auto at = DataAt(event->position().toPoint())) emit PointerMoved(at->x(), at->y());
    QWidget::mouseMoveEvent(event);
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
    // A right click only emits RightClicked with the screen position and is not passed on; other
    // buttons go to QWidget.
    if (event->button() == Qt::RightButton) {
        emit RightClicked(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

bool PlotWidget::SaveTo(const QString& path) const {
    // The suffix is lowered, so ".PNG" saves as PNG; any suffix other than svg or png, "jpg"
    // included, gives BMP. The picture has the widget's current size.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QSize extent = size();
    // Written beside the target and renamed over it when complete: a failed save leaves the
    // old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(extent);
        svg.setViewBox(QRect(QPoint(0, 0), extent));
        svg.setTitle(QStringLiteral("Tavrix"));
        QPainter painter;
        // Returning before commit leaves the QSaveFile uncommitted, and it discards the partly
        // written file when it goes out of scope.
        if (!painter.begin(&svg)) return false;
        Render(painter, extent);
        if (!painter.end()) return false;
        // The generator reports no write error of its own: the device does.
        return file.error() == QFileDevice::NoError && file.size() > 0 && file.commit();
    }
    // The raster path paints into a white RGB32 image; the painter's block ends the painting
    // before the image is saved.
    QImage image(extent, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Render(painter, extent);
    }
    // The format is named explicitly because the image is written to a device, where there is no
    // file name to guess it from.
    return image.save(&file, suffix == QLatin1String("png") ? "PNG" : "BMP") && file.commit();
}

bool SavePlotImage(const PlotWidget& plot, const QString& proposedName) {
    FileDialogRequest request;
    request.title = QStringLiteral("保存图象");
    request.folder = Option(option::kOpenFolder);
    // The filter is in "label|pattern" pairs, turned into Qt's form by QtFileFilter inside the
    // prompter.
    request.filter = QStringLiteral("位图文件|*.bmp|PNG图像|*.png|SVG图像|*.svg");
    request.proposed = proposedName;
    // The overwrite question is asked below, for the name actually written.
    request.confirmOverwrite = false;
    QString path = Prompt().SaveFileName(request);
    if (path.isEmpty()) return false;
    // A name without a suffix is saved as a bitmap: "curve" becomes "curve.bmp".
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".bmp");
    if (!MayOverwrite(path)) return false;
    // Failure is reported with the full path before returning false.
    if (!plot.SaveTo(path)) {
        ShowMessage(QStringLiteral("图象不能保存到") + path + QStringLiteral("!"),
                    QStringLiteral("提示"), MessageIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace tavrix
