// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The scatter plot of the instrument dialogs. The engine lays the plot out in data units
// (edges, ticks, grid lines, circles); this widget maps them to pixels and paints them, adds the
// fitted lines and the axis captions, tells where the pointer is in data units, and saves the
// picture as PNG, SVG or BMP.

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>
#include <optional>
#include <vector>

#include "engine/instrumental/fit.h"
#include "engine/instrumental/plot_layout.h"

class QPainter;

namespace tavrix {

class PlotWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PlotWidget(QWidget* parent = nullptr);

    // Empties the picture (layout and lines).
    void ClearPlot();
    // Lays the points out afresh (the picture is cleared first); false when they cannot be
    // plotted, which leaves the picture empty.
    bool PlotPoints(const instrumental::Series& x, const instrumental::Series& y);
    // Adds segments in a colour (blue for fitted lines, black for polylines).
    void AddSegments(const std::vector<instrumental::PlotSegment>& segments, const QColor& color);
    void AddLine(double x1, double y1, double x2, double y2, const QColor& color);
    // The captions of the horizontal axis (printed at the right below the plot) and of the
    // vertical one (printed at the top left).
    void SetAxisCaptions(const QString& x, const QString& y);

    const std::optional<instrumental::PlotLayout>& Layout() const { return layout_; }
    int SegmentCount() const { return static_cast<int>(lines_.size()); }
    // The data coordinates of a pixel position; nothing without a layout.
    std::optional<QPointF> DataAt(const QPoint& pos) const;

    // Paints the plot into any device of the given size.
    void Render(QPainter& painter, const QSize& size) const;
    // Writes the picture to a file, the format by its suffix (.svg, .png, anything else BMP).
    bool SaveTo(const QString& path) const;

  signals:
    // The pointer moved over the plot, in data units.
    void PointerMoved(double x, double y);
    void RightClicked(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct Line {
        instrumental::PlotSegment segment;
        QColor color;
    };
    QRectF Frame(const QSize& size) const;

    std::optional<instrumental::PlotLayout> layout_;
    std::vector<Line> lines_;
    QString xCaption_, yCaption_;
};

// "保存图象": asks for a file (start folder: the option "打开文件夹") and saves the plot as BMP,
// PNG or SVG; a file that could not be written is reported. False when nothing was saved.
bool SavePlotImage(const PlotWidget& plot, const QString& proposedName = {});

}  // namespace tavrix
