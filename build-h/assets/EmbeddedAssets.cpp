// Generated from the files under assets/; do not edit.
#include "game/Assets.h"

#include <array>
#include <utility>

namespace {

const std::pair<std::string_view, std::span<const std::uint8_t>> files[] = {
    {"", {}},
};
} // namespace

std::span<const std::uint8_t> embeddedAsset(std::string_view name)
{
    for (const auto& [fileName, bytes] : files)
        if (fileName == name)
            return bytes;
    return {};
}
