// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// A picture surface with a user coordinate system, for the program's plots: the window sets the
// scale (left, right, bottom, top; y may run upwards) and draws lines, circles and texts in those
// units. What is drawn is kept as a list, so the surface repaints itself at any size and the same
// paint code writes PNG and SVG files. The right button offers "保存图片".

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>
#include <QWidget>

class QPainter;

namespace tavrix {

class ScaledPicture : public QWidget {
    Q_OBJECT
  public:
    explicit ScaledPicture(QWidget* parent = nullptr);

    // Forgets everything drawn; the scale stays.
    void Clear();
    // User coordinates of the left, right, bottom and top edges (top > bottom: y upwards).
    void SetScale(double left, double right, double bottom, double top);

    void Line(QPointF from, QPointF to, const QColor& color);
    // A circle of the given radius in x units; filled with its colour when asked.
    void Circle(QPointF centre, double radius, const QColor& color, bool filled);
    // Text whose top-left corner is at the point.
    void Text(QPointF topLeft, const QString& text, const QColor& color = Qt::black);

    // Pixel ↔ user coordinates on this surface at its current size.
    QPointF ToUser(QPointF pixel) const;
    QPointF ToPixel(QPointF user) const { return ToPixel(user, size()); }

    // Paints everything at the given size (the widget's own paint and the files use this).
    void Render(QPainter& painter, QSize size) const;
    // Writes the picture: SVG for a ".svg" name, otherwise a bitmap by the name's suffix (PNG
    // when there is none). False when the file cannot be written.
    bool SaveImage(const QString& path, QSize size = {}) const;

    int ItemCount() const { return static_cast<int>(items_.size()); }

  signals:
    // The pointer moved over the surface, in user coordinates.
    void MouseMovedTo(QPointF user);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    enum class Kind { Line, Circle, FilledCircle, Text };
    struct Item {
        Kind kind;
        QPointF a, b;  // line ends, or the circle's centre / the text's corner
        double radius = 0;
        QColor color;
        QString text;
    };
    QPointF ToPixel(QPointF user, QSize size) const;
    void SaveFromMenu();

    QVector<Item> items_;
    double left_ = 0, right_ = 1, bottom_ = 0, top_ = 1;
};

}  // namespace tavrix
