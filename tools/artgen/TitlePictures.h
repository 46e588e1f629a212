#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// The title screen's three pictures, written as baseline JPEGs.
inline constexpr int TitleQuality = 90;

struct TitleButton {
    QRect place; // where the title screen shows it over the background
    QString word;
};

// The start and exit pictures: "Играть" (play) and "Выход" (exit).
TitleButton playButton();
TitleButton exitButton();

// 1024 x 768: deep space with a green nebula, an enemy fighter at the upper
// left, the player's fighter at the lower right and the title at the upper right.
QImage titleBackground();

// 322 x 143: gold lettering on the darkened piece of the background that the
// picture covers, so that it sits on the scene like a panel of dark glass.
QImage titleButtonPicture(const QImage& background, const TitleButton& button);

// The whole title screen as the game shows it.
QImage titlePreview(const QImage& background, const QImage& play, const QImage& exit);
