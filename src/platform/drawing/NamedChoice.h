#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The choice whose name is `name`, where an enumeration's values count from 0
// in the order of `names`; nothing for a name not among them.
template<class Choice, std::size_t Count>
std::optional<Choice> choiceNamed(const std::array<std::string_view, Count>& names, std::string_view name)
{
    for (std::size_t i = 0; i < Count; ++i)
        if (names[i] == name)
            return static_cast<Choice>(i);
    return std::nullopt;
}

} // namespace platform
