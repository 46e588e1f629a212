#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <initializer_list>
#include <utility>

// Small drawing functions that keep the sprite code about shapes, not about Qt.

// A gradient from top to bottom between y0 and y1 through the given stops.
inline QLinearGradient vertical(double y0, double y1, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(0, y0, 0, y1);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

// A gradient from left to right between x0 and x1 through the given stops.
inline QLinearGradient horizontal(double x0, double x1, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(x0, 0, x1, 0);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

// A round glow around `centre`, stretched to radii rx and ry.
inline QRadialGradient glow(QPointF centre, std::initializer_list<std::pair<double, QColor>> stops)
{
    QRadialGradient g(centre, 1.0);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

// Fills `path` and outlines it with a one-pixel line of `outline`.
inline void fillOutlined(QPainter& painter, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                         double width = 1.0)
{
    painter.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

inline void fillPlain(QPainter& painter, const QPainterPath& path, const QBrush& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
}

// An ellipse filled with a radial gradient through `stops`: 0 at its centre, 1 at its rim.
void paintGlow(QPainter& painter, QPointF centre, double rx, double ry,
               std::initializer_list<std::pair<double, QColor>> stops);

inline QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    return path;
}

inline QPainterPath roundedRectPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

inline QPainterPath ellipsePath(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}
