// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/scaled_picture.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "ui/common/prompt.h"
#include "ui/common/save_target.h"

namespace tavrix {

// Mouse tracking makes mouseMoveEvent fire without a button held, so MouseMovedTo follows the
// pointer all the time. The white Window colour with auto-fill matches the white that Render
// paints.
ScaledPicture::ScaledPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Only the item list is emptied; left_, right_, bottom_ and top_ keep the last SetScale values.
void ScaledPicture::Clear() {
    items_.clear();
    update();
}

void ScaledPicture::SetScale(double left, double right, double bottom, double top) {
    left_ = left;
    right_ = right;
    bottom_ = bottom;
    top_ = top;
    update();
}

// Each drawing call only appends an Item and schedules a repaint; paintEvent replays the whole
// list at whatever size the widget has then.
void ScaledPicture::Line(QPointF from, QPointF to, const QColor& color) {
    items_.append({Kind::Line, from, to, 0, color, {}});
    update();
}

void ScaledPicture::Circle(QPointF centre, double radius, const QColor& color, bool filled) {
    items_.append({filled ? Kind::FilledCircle : Kind::Circle, centre, {}, radius, color, {}});
    update();
}

void ScaledPicture::Text(QPointF topLeft, const QString& text, const QColor& color) {
    items_.append({Kind::Text, topLeft, {}, 0, color, text});
    update();
}

// Linear map from the user range to the pixel range. y maps top_ to pixel 0 and bottom_ to the
// full height, so with bottom 0, top 10 and height 200, user y 7.5 gives (7.5-10)/(0-10)*200 = 50.
QPointF ScaledPicture::ToPixel(QPointF user, QSize size) const {
    const double x = (user.x() - left_) / (right_ - left_) * size.width();
    const double y = (user.y() - top_) / (bottom_ - top_) * size.height();
    return {x, y};
}

// Inverse of ToPixel at the widget's own size. max(1, …) keeps a zero-sized widget from dividing
// by zero.
QPointF ScaledPicture::ToUser(QPointF pixel) const {
    const double x = left_ + pixel.x() / std::max(1, width()) * (right_ - left_);
    const double y = top_ + pixel.y() / std::max(1, height()) * (bottom_ - top_);
    return {x, y};
}

void ScaledPicture::Render(QPainter& painter, QSize size) const {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    // Pixels per user x unit, used to scale circle radii; the 1e-9 floor avoids a division by zero
    // when left equals right. Width 400 with left 0 and right 20 gives 20, so radius 0.5 becomes
    // 10 pixels.
    const double xUnit = size.width() / std::max(1e-9, std::abs(right_ - left_));
    for (const Item& item : items_) {
        painter.setPen(QPen(item.color, 1));
        // The brush is reset for every item so a filled circle's brush does not fill later
        // circles.
        painter.setBrush(Qt::NoBrush);
        switch (item.kind) {
            case Kind::Line:
                painter.drawLine(ToPixel(item.a, size), ToPixel(item.b, size));
                break;
            case Kind::FilledCircle:
                painter.setBrush(item.color);
                // A filled circle only adds the brush and then shares the outline drawing below.
                [[fallthrough]];
            case Kind::Circle: {
                // Never below 2 pixels, so a small circle stays visible on a wide scale.
                const double r = std::max(2.0, item.radius * xUnit);
                painter.drawEllipse(ToPixel(item.a, size), r, r);
                break;
            }
            case Kind::Text: {
                const QPointF p = ToPixel(item.a, size);
                // drawText puts the baseline at y; adding the ascent puts the text's top at the
                // stored point.
                painter.drawText(QPointF(p.x(), p.y() + painter.fontMetrics().ascent()), item.text);
                break;
            }
        }
    }
}

bool ScaledPicture::SaveImage(const QString& path, QSize size) const {
    // An invalid or empty size falls back to the widget's size, or to 800×600 when the widget has
    // none yet.
    if (!size.isValid() || size.isEmpty())
        size = this->size().isEmpty() ? QSize(800, 600) : this->size();
    // Written beside the target and renamed over it when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        Render(painter, size);
        // Success needs the painter finished, no write error and a commit. Any earlier return
        // leaves the existing target untouched, because an uncommitted QSaveFile is discarded.
        return painter.end() && file.error() == QFileDevice::NoError && file.commit();
    }
    QImage image(size, QImage::Format_ARGB32);
    {
        // The braces end the painter before the image is saved.
        QPainter painter(&image);
        Render(painter, size);
    }
    // The format follows the suffix; PNG without one.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty()) format = "PNG";
    // A suffix with no Qt image writer fails before anything is committed.
    if (!QImageWriter::supportedImageFormats().contains(format)) return false;
    return image.save(&file, format.constData()) && file.commit();
}

void ScaledPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, size());
}

void ScaledPicture::mouseMoveEvent(QMouseEvent* event) {
    // The base call keeps Qt's default handling of the event.
    emit MouseMovedTo(ToUser(event->position()));
    QWidget::mouseMoveEvent(event);
}

void ScaledPicture::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* save = menu.addAction(QStringLiteral("保存图片"));
    save->setObjectName(QStringLiteral("mnuSavePicture"));
    // The menu is built anew for each right click; exec blocks until it closes.
    connect(save, &QAction::triggered, this, [this] { SaveFromMenu(); });
    menu.exec(event->globalPos());
}

void ScaledPicture::SaveFromMenu() {
    FileDialogRequest request;
    request.title = QStringLiteral("保存图片");
    request.filter = QStringLiteral("PNG图片|*.png|SVG图片|*.svg|位图|*.bmp");
    request.proposed = QStringLiteral("曲线.png");
    // The dialog's own overwrite check is off so that MayOverwrite asks the program's question
    // instead.
    request.confirmOverwrite = false;  // asked below
    const QString path = Prompt().SaveFileName(request);
    // An empty path means the dialog was cancelled; answering No also returns without a message.
    if (path.isEmpty() || !MayOverwrite(path)) return;
    // No size is passed, so the picture is written at the widget's current size.
    if (!SaveImage(path)) {
        ShowMessage(QStringLiteral("图片不能保存到") + path, QStringLiteral("提示"),
                    MessageIcon::Warning);
    }
}

}  // namespace tavrix
