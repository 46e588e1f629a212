#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh, empty folder under the system's temporary folder that is the
// working directory while the object lives. The previous working directory
// comes back afterwards and the folder is removed with all it holds.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// Whole files as bytes, relative to the working directory.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);
std::string readBytes(const std::filesystem::path& file);
