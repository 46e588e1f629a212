// Any bytes of a text file are cut into the same lines as a plain reading of
// the text line rules gives, and reading always comes to an end.
#include "gamefiles/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// An input whose first byte has its three top bits set is read without that
// byte, 1 to 32 bytes at a time, so that line ends, CR LF pairs and the end
// mark fall across the edges of the read buffer; any other input is read as
// a file of its size.
struct FileInput {
    std::string_view bytes;
    std::size_t chunk = 0;
};

FileInput fileInput(std::string_view input)
{
    if (input.empty() || (static_cast<unsigned char>(input[0]) & 0xE0) != 0xE0)
        return { input };
    return { input.substr(1), (static_cast<unsigned char>(input[0]) & 0x1Fu) + 1 };
}

// The plain reading: lines end at LF, CRs are dropped, 0x1A ends the text.
// Each line is compared as it is read, so no input piles up lines in memory.
class ExpectedLines {
public:
    explicit ExpectedLines(std::string_view bytes)
        : m_text(bytes.substr(0, bytes.find('\x1A')))
    {
    }

    bool done() const { return m_next >= m_text.size(); }

    bool nextIs(std::string_view line)
    {
        const std::size_t lineEnd = std::min(m_text.find('\n', m_next), m_text.size());
        const std::string_view expected = m_text.substr(m_next, lineEnd - m_next);
        m_next = lineEnd + 1;
        auto byte = expected.begin();
        for (const char c : line) {
            byte = std::find_if(byte, expected.end(), [](char e) { return e != '\r'; });
            if (byte == expected.end() || *byte != c)
                return false;
            ++byte;
        }
        return std::find_if(byte, expected.end(), [](char e) { return e != '\r'; }) == expected.end();
    }

private:
    std::string_view m_text;
    std::size_t m_next = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FileInput input = fileInput(std::string_view(reinterpret_cast<const char*>(data), size));
    // The bytes are read from memory through the file's own buffering: the
    // line rules are under test here, not the file system. Like the game's
    // level file, one reader serves every input and keeps its buffer.
    static gamefiles::TextFile file;
    file.openBytes(input.bytes, input.chunk);
    ExpectedLines expected(input.bytes);
    while (!file.atEnd()) {
        // Reading stops after the last line, so it cannot go on for ever.
        if (expected.done() || !expected.nextIs(file.readLine()))
            std::abort();
    }
    if (!expected.done() || !file.readLine().empty() || !file.atEnd())
        std::abort();
    file.close();
    return 0;
}
