#pragma once

#include <QImage>

#include <vector>

struct SpriteSheets {
    std::vector<QImage> tiles;
    std::vector<QImage> ship;
    std::vector<QImage> shots;
    std::vector<QImage> enemies;
    std::vector<QImage> explosions;
    std::vector<QImage> messages;
};

// Every frame enlarged on a grey ground, to look at the pixels; a sheet
// without frames is left out.
QImage framesPreview(const SpriteSheets& sheets, int scale);

// A moment of play composed as the game composes it, with every sprite in use.
QImage scenePreview(const SpriteSheets& sheets);
