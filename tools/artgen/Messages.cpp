#include "Frame.h"
#include "Lettering.h"
#include "Paint.h"
#include "Sheets.h"
#include "Wording.h"

#include <stdexcept>

// The three message pictures, 200 x 120: yellow serif lettering, each line
// stretched to fill its box exactly.

namespace {

const QSize MessageSize(200, 120);

void paintLettering(QPainter& p, const QPainterPath& letters, const QRect& box)
{
    fillPlain(p, letters,
              vertical(box.top(), box.bottom() + 1,
                       { { 0, QColor(255, 252, 160) }, { 0.45, QColor(255, 236, 48) }, { 1, QColor(246, 194, 10) } }));
}

// Finds outlines for the line whose drawn pixels fill its box exactly. The
// ink of thin strokes and curved edges does not always cover the box's outer
// pixels well enough to be drawn, so the target grows on each side that falls
// short until it does; the box clips what reaches beyond.
QPainterPath fitLine(const MessageLine& line)
{
    QRectF target(line.box.left(), line.box.top(), line.box.width(), line.box.height());
    // The condensed cut needs the least squeezing to fit the boxes.
    QFont font = boldSerifFont(true);
    for (int attempt = 0; attempt < 40; ++attempt) {
        QPainterPath letters = textInBox(font, line.text, target);
        QImage picture = toOneBit(paintPicture(MessageSize, QRegion(line.box),
                                               [&](QPainter& p) { paintLettering(p, letters, line.box); }));
        QRect drawn = drawnBounds(picture, line.box);
        if (drawn == line.box)
            return letters;
        const double step = 0.1;
        if (drawn.left() > line.box.left())
            target.setLeft(target.left() - step);
        if (drawn.right() < line.box.right())
            target.setRight(target.right() + step);
        if (drawn.top() > line.box.top())
            target.setTop(target.top() - step);
        if (drawn.bottom() < line.box.bottom())
            target.setBottom(target.bottom() + step);
    }
    throw std::runtime_error("cannot fit \"" + line.text.toStdString() + "\" into its box");
}

QImage messageFrame(const std::string& name, const std::vector<MessageLine>& lines)
{
    std::vector<QPainterPath> fitted;
    std::vector<QRect> boxes;
    for (const MessageLine& line : lines) {
        fitted.push_back(fitLine(line));
        boxes.push_back(line.box);
    }
    return renderFrame(name, MessageSize, boxes, [&](QPainter& p) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            paintLettering(p, fitted[i], lines[i].box);
    });
}

} // namespace

std::vector<QImage> messageFrames(const Wording& wording)
{
    return {
        messageFrame("level completed", { wording.levelCompleted, wording.pressEnter }),
        messageFrame("ship lost", { wording.shipLost, wording.pressEnter }),
        messageFrame("all levels completed", { wording.allLevelsCompleted }),
    };
}
