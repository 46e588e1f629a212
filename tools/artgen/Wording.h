#pragma once

#include <QRect>
#include <QString>

#include <string>

// The lettering of the game's pictures in one of its languages.

struct MessageLine {
    QString text;
    QRect box; // exactly the columns and rows its drawn pixels fill
};

struct Wording {
    std::string fileSuffix; // put before each picture's extension
    QString play;           // the title's start picture
    QString exit;           // the title's exit picture
    MessageLine levelCompleted;
    MessageLine shipLost;
    MessageLine pressEnter; // under both of the above
    MessageLine allLevelsCompleted;
};

// The game's first language, whose pictures keep the plain file names.
Wording russianWording();
// Boxes sized so that the letters are as tall and as narrowed as the Russian ones.
Wording englishWording();
