/*
 * Paints a soft-edged or solid ellipse by stretching a unit circle and its gradient together
 * through the painter's transform.
 */
#include "Paint.h"

void paintGlow(QPainter& painter, QPointF centre, double rx, double ry,
               std::initializer_list<std::pair<double, QColor>> stops)
{
    painter.save();
    painter.translate(centre);
    painter.scale(rx, ry);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow(QPointF(0, 0), stops));
    painter.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    painter.restore();
}
