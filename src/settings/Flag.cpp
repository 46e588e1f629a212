/*
 * Reads a yes-or-no setting that must be spelled exactly "true" or "false"; "True" or "1" is
 * complained of and `value` keeps what it held.
 */
#include "settings/Flag.h"

#include "settings/SettingsGroup.h"

#include <string>

namespace settings {

void readFlag(const SettingsGroup& group, std::string_view key, bool& value)
{
    const auto text = group.text(key);
    if (!text)
        return;
    if (*text == "true" || *text == "false")
        value = *text == "true";
    else
        group.complain(key, "'" + *text + "' is not true or false");
}

} // namespace settings
