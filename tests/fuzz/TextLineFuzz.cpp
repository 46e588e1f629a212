// Any bytes of a text file are cut into the same lines as a plain reading of
// the text line rules gives, and reading always comes to an end.
#include "gamefiles/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> expectedLines(std::string_view bytes)
{
    const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', i), text.size());
        std::string line(text.substr(i, lineEnd - i));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        i = lineEnd + 1;
    }
    return lines;
}

constexpr std::size_t ReadChunk = 64 * 1024;

// An input whose first byte has its three top bits set is moved to just before
// the edge of the service's largest read buffer, so that line ends fall across it.
std::string fileBytes(std::string_view input)
{
    if (input.empty() || (static_cast<unsigned char>(input[0]) & 0xE0) != 0xE0)
        return std::string(input);
    const std::size_t padding = ReadChunk - 32 + (static_cast<unsigned char>(input[0]) & 0x1F);
    return std::string(padding, 'a') + std::string(input.substr(1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = fileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    // The bytes are read from memory through the file's own buffering: the
    // line rules are under test here, not the file system.
    gamefiles::TextFile file;
    file.openBytes(bytes);
    std::vector<std::string> lines;
    while (!file.atEnd()) {
        // Every line but a last empty one consumes at least one byte.
        if (lines.size() > bytes.size())
            std::abort();
        lines.push_back(file.readLine());
    }
    if (!file.readLine().empty() || !file.atEnd())
        std::abort();
    file.close();

    if (lines != expectedLines(bytes))
        std::abort();
    return 0;
}
