#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gamefiles {

// A text file of the game's data, open for reading during one operation.
// Every failure throws platform::fileError(code) with the operating system's
// error mapped to the game's codes (2 file not found, 3 a folder on the path
// missing, 4 too many open files, 5 access denied or a folder in the file's
// place, 32 held by the other program, 100 a read error, 102 not a regular
// file, otherwise errno). Paths may use "\" between folders; it is turned into
// "/" when the file is opened.
//
// The two programs share files through flock: a reader takes a shared lock,
// a writer an exclusive one (see saveFile), neither waits, and a refused lock
// is code 32.
class TextFile {
public:
    TextFile() = default;
    ~TextFile(); // closes without reporting errors
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Anything but a regular file (a named pipe, a device) is refused before
    // a byte is read, so nothing can block.
    void openRead(const std::string& path);
    // Reads `bytes` as a file's content, through the same buffering as a file
    // on disk; they must outlive the reading. A `chunk` other than 0 reads
    // them that many bytes at a time, so that short data meet the buffer's
    // edges as a large file does.
    void openBytes(std::string_view bytes, std::size_t chunk = 0);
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

private:
    void start(std::size_t size);
    // Reads the next chunk into the buffer; false once no data are left.
    bool fill();

    int m_fd = -1;
    bool m_inMemory = false;
    std::string_view m_bytes;
    std::string m_buffer;
    std::size_t m_position = 0;
    std::size_t m_chunk = 0;
    bool m_eof = false;
};

} // namespace gamefiles
