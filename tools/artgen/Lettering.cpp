/*
 * Loads fonts from fixed files and turns text into outlines that fill a given rectangle. textInBox
 * stretches the outline first, then has remapRows shift its inner rows onto whole pixels while the
 * top and bottom stay put.
 */
#include "Lettering.h"

#include <QFontDatabase>
#include <QTransform>

#include <cmath>
#include <stdexcept>

namespace {

QString loadFamily(const char* file)
{
    QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + file;
    int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        throw std::runtime_error("cannot load the font " + path.toStdString() + " (package fonts-dejavu)");
    return QFontDatabase::applicationFontFamilies(id).front();
}

// Moves every point of `path` vertically by the piecewise linear map that
// takes each of `from` (ascending) to the matching `to`.
QPainterPath remapRows(const QPainterPath& path, const double (&from)[4], const double (&to)[4])
{
    // Rows beyond either end are shifted without stretching. Curve control points are path
    // elements too, so they move along with the end points.
    auto map = [&](double y) {
        if (y <= from[0])
            return to[0] + (y - from[0]);
        for (int i = 0; i < 3; ++i)
            if (y <= from[i + 1])
                return to[i] + (y - from[i]) * (to[i + 1] - to[i]) / (from[i + 1] - from[i]);
        return to[3] + (y - from[3]);
    };
    QPainterPath result = path;
    for (int i = 0; i < result.elementCount(); ++i) {
        QPainterPath::Element e = result.elementAt(i);
        result.setElementPositionAt(i, e.x, map(e.y));
    }
    return result;
}

} // namespace

QFont boldSerifFont(bool condensed)
{
    // Both files are loaded on the first call, whichever cut is asked for, and not again.
    static const QString normalWidth = loadFamily("DejaVuSerif-Bold.ttf");
    static const QString narrow = loadFamily("DejaVuSerifCondensed-Bold.ttf");
    QFont font(condensed ? narrow : normalWidth);
    font.setBold(true);
    if (condensed)
        font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QPainterPath textInBox(const QFont& font, const QString& text, const QRectF& target)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    QPainterPath small;
    small.addText(0, 0, font, "x");
    QRectF ink = path.boundingRect();
    double scaleY = target.height() / ink.height();
    // The last step applies first: the ink's corner goes to the origin, is scaled, then moves to
    // the target. The text must have ink, since its width and height are divisors.
    QTransform fit;
    fit.translate(target.left(), target.top());
    fit.scale(target.width() / ink.width(), scaleY);
    fit.translate(-ink.left(), -ink.top());

    // addText puts the baseline at y = 0.
    double baseline = target.top() - ink.top() * scaleY;
    double smallTop = target.top() + (small.boundingRect().top() - ink.top()) * scaleY;
    // Without ink clearly above the small letters or any below the baseline, the four rows might
    // not ascend as remapRows needs.
    if (smallTop <= target.top() + 1 || baseline >= target.bottom())
        return fit.map(path);
    const double from[4] = { target.top(), smallTop, baseline, target.bottom() };
    // Subtracting 0.25 favours the higher row: 13.6 goes to 13, while 13.8 goes to 14.
    const double to[4] = { target.top(), std::round(smallTop - 0.25), std::round(baseline), target.bottom() };
    return remapRows(fit.map(path), from, to);
}
