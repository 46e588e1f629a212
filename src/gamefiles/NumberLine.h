#pragma once

#include <cstdint>
#include <string_view>

namespace gamefiles {

struct NumberLine {
    std::int32_t value = 0;
    // 0 when the text is a valid number; otherwise the 1-based position of
    // the character where the conversion stopped (text length + 1 when the
    // text ended too early).
    std::int32_t code = 0;
};

// Converts the text of a line to a 32-bit signed number: blanks, at most one
// sign, then decimal digits or a hexadecimal prefix ("$", "x", "X", "0x",
// "0X") and hexadecimal digits, then the end of the text. On failure the
// value is that of the digits taken so far, without the sign; a decimal
// number that fails only the final range test yields itself wrapped to 32 bits.
NumberLine convertNumberLine(std::string_view text);

} // namespace gamefiles
