#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The bytes of a file under assets/ built into the program, by its file name
// ("tiles.png"); empty when no such file was built in.
std::span<const std::uint8_t> embeddedAsset(std::string_view name);
// The same for the pieces of music under assets/music/ ("level3.xm"), built
// only into the programs that play them.
std::span<const std::uint8_t> embeddedMusic(std::string_view name);
