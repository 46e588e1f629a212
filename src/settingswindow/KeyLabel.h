#pragma once

#include "settings/KeyNames.h"

#include <QString>

namespace settingswindow {

// A key by the name people know, in the window's language: "Left Alt" is
// "Левый Alt" in Russian. Letters and function keys read the same everywhere.
QString keyLabel(settings::KeyName key);

// An action's keys so named, joined by commas.
QString keyLabels(const settings::KeyList& keys);

} // namespace settingswindow
