#pragma once

#include <QImage>

#include <string>

// Writes an RGBA PNG (8 bits a channel) with the platform's encoder. Throws std::runtime_error.
void writePng(const QImage& picture, const std::string& path);

// Writes a baseline JFIF JPEG (no progressive scans) through libjpeg, with
// full colour resolution so that lettering keeps clean edges.
void writeJpeg(const QImage& picture, const std::string& path, int quality);
