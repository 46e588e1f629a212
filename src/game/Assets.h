#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The bytes of a file under assets/ built into the program, by its file name
// ("tiles.png"); empty when no such file was built in.
std::span<const std::uint8_t> embeddedAsset(std::string_view name);
