#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The values of one [group] of the settings file, as its groups' readers see
// them. A value that is wrong is reported with complain(key, why); the setting
// then keeps its default.
class SettingsGroup {
public:
    using Lookup = std::function<std::optional<std::string>(std::string_view key)>;
    using Complaint = std::function<void(std::string_view key, std::string_view why)>;

    SettingsGroup(Lookup lookup, Complaint complaint)
        : m_lookup(std::move(lookup))
        , m_complaint(std::move(complaint))
    {
    }

    // The key's text, surrounding blanks removed; nothing where the key is absent.
    std::optional<std::string> text(std::string_view key) const { return m_lookup(key); }
    void complain(std::string_view key, std::string_view why) const { m_complaint(key, why); }

private:
    Lookup m_lookup;
    Complaint m_complaint;
};

} // namespace settings
