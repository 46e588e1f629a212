/*
 * Takes the one gamepad setting through readFlag, so a missing or misspelled value leaves `rumble`
 * as it was.
 */
#include "settings/GamepadSettings.h"

#include "settings/Flag.h"

namespace settings {

void GamepadSettings::read(const SettingsGroup& group) { readFlag(group, "rumble", rumble); }

} // namespace settings
