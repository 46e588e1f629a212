#pragma once

#include <QImage>
#include <QPainter>

#include <vector>

struct Wording;

// The frames of the game's six sprite sheets, in the order of their lists.
std::vector<QImage> backgroundTileFrames(); // ImageList1
std::vector<QImage> playerShipFrames();     // VantorList
std::vector<QImage> shotFrames();           // ShootList
std::vector<QImage> enemyFrames();          // TIEList
std::vector<QImage> explosionFrames();      // BamList
std::vector<QImage> messageFrames(const Wording& wording); // MessageList

// Ship painting in frame coordinates (100 x 100 and 75 x 75), shared by the
// sprites and the title pictures, which paint the same ships larger.
void paintPlayerShip(QPainter& painter, int frame);
void paintSweptWingFighter(QPainter& painter, bool cockpit);
