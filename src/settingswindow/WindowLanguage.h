#pragma once

#include "texts/Language.h"

#include <QTranslator>

namespace settingswindow {

// The window's texts in the game's language while this lives: ours from the
// program itself, Qt's own (its standard buttons) from the system's Qt
// translations where they are installed. English is the texts as written.
class WindowLanguage {
public:
    explicit WindowLanguage(texts::Language language);
    ~WindowLanguage();
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

private:
    QTranslator m_ours;
    QTranslator m_qts;
};

} // namespace settingswindow
