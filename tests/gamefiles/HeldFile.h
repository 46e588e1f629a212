#pragma once

#include <string>
#include <sys/types.h>

// Another process that holds a file open through the text-file service, as
// the other program would, until this object is destroyed.
class HeldFile {
public:
    enum class Mode {
        Reading,
        Writing,
    };

    HeldFile(const std::string& path, Mode mode);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // False when the other process could not open the file.
    bool holding() const { return m_holding; }

private:
    pid_t m_child = -1;
    int m_release = -1;
    bool m_holding = false;
};
