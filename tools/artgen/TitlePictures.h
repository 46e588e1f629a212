#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// The title screen's three pictures, written as baseline JPEGs.
inline constexpr int TitleQuality = 90;

// Where the title screen shows the start and exit pictures over the background.
inline constexpr QRect PlayPlace(72, 416, 322, 143);
inline constexpr QRect ExitPlace(64, 576, 322, 143);

// 1024 x 768: deep space with a green nebula, an enemy fighter at the upper
// left, the player's fighter at the lower right and the title at the upper right.
QImage titleBackground();

// 322 x 143: gold lettering on the darkened piece of the background that the
// picture covers, so that it sits on the scene like a panel of dark glass.
// `word` is the start or exit word of one language.
QImage titleButtonPicture(const QImage& background, const QRect& place, const QString& word);

// The whole title screen as the game shows it.
QImage titlePreview(const QImage& background, const QImage& play, const QImage& exit);
