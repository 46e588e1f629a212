#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// DejaVu Serif Bold, or its condensed cut, loaded from the system's font
// folder by file so that the pictures do not depend on the desktop's fonts.
QFont boldSerifFont(bool condensed);

// The outline of `text` in `font`, stretched so that its ink fills `target`
// exactly. Small lettering is kept crisp: the baseline and the top of the
// small letters are moved onto pixel edges, the way font hinting does.
QPainterPath textInBox(const QFont& font, const QString& text, const QRectF& target);
