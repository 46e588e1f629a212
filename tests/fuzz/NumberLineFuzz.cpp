// Any text converts without undefined behaviour; the code stays within the
// text, and the decimal text of any value reads back as that value.
#include "gamefiles/NumberLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const gamefiles::NumberLine number = gamefiles::convertNumberLine(text);
    if (number.code < 0 || static_cast<std::size_t>(number.code) > size + 1)
        std::abort();

    const gamefiles::NumberLine again = gamefiles::convertNumberLine(std::to_string(number.value));
    if (again.code != 0 || again.value != number.value)
        std::abort();
    return 0;
}
