/*
 * Loads two Qt translators for Russian and installs each one that loads; the destructor takes them
 * out of the application again.
 */
#include "settingswindow/WindowLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <iostream>

namespace settingswindow {

WindowLanguage::WindowLanguage(texts::Language language)
{
    if (language != texts::Language::Russian)
        return;
    // Built into the program: missing, the build is broken.
    if (!m_ours.load(QStringLiteral(":/i18n/vantor-settings_ru.qm")))
        std::cerr << "vantor-settings: the Russian texts of the window are missing; it speaks English\n";
    else
        QCoreApplication::installTranslator(&m_ours);
    // Qt searches the translator installed last first, so qtbase_ru is asked before the window's
    // own texts.
    if (m_qts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qts);
}

WindowLanguage::~WindowLanguage()
{
    // Removing a translator that was not installed, as with English, does nothing.
    QCoreApplication::removeTranslator(&m_qts);
    QCoreApplication::removeTranslator(&m_ours);
}

} // namespace settingswindow
