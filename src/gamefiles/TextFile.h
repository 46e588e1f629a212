#pragma once

#include <string>
#include <string_view>

namespace gamefiles {

// A text file of the game's data, open for one operation at a time.
// Every failure throws platform::fileError(code) with the operating system's
// error mapped to the game's codes (2 file not found, 3 a folder on the path
// missing, 4 too many open files, 5 access denied, 32 held by the other
// program, otherwise errno). Paths may use "\" between folders; it is turned
// into "/" when the file is opened.
//
// The two programs share files through flock: a reader takes a shared lock,
// a writer an exclusive one, neither waits, and a refused lock is code 32.
class TextFile {
public:
    TextFile() = default;
    ~TextFile(); // closes without reporting errors
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void openRead(const std::string& path);
    // Creates the file or cuts an existing one to zero length. The lock is
    // taken before the cut, so a refused writer changes nothing. A file whose
    // write-permission bits are all clear is refused (code 5), even for root.
    void openWrite(const std::string& path);
    void close();
    bool isOpen() const;

    // Reads one line by the text line rules:
    // 1. a line ends at LF or CR LF, which is not part of its text;
    // 2. a CR not followed by LF ends nothing and is dropped;
    // 3. the end of the data ends the last line;
    // 4. the byte 0x1A ends the line it stands in, and a file whose next
    //    unread byte is 0x1A counts as ended;
    // 5. lines have no length limit;
    // 6. reading when no data are left yields an empty line, no error.
    std::string readLine();
    // True when no byte is left to read or the next byte is 0x1A (rule 7).
    bool atEnd();

    void write(std::string_view text);

private:
    // Reads the next chunk into the buffer; false once no data are left.
    bool fill();

    int m_fd = -1;
    // Buffered reading and writing state is the implementation's.
    std::string m_buffer;
    std::size_t m_position = 0;
    std::size_t m_chunk = 0;
    bool m_eof = false;
};

} // namespace gamefiles
