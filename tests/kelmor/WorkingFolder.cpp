/*
 * Gives a test a working directory of its own and plain byte access to files. The old directory is
 * noted before the move and restored before the folder is removed.
 */
#include "WorkingFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

WorkingFolder::WorkingFolder()
    : m_previous(fs::current_path())
{
    std::string pattern = (fs::temp_directory_path() / "kelmor-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    fs::current_path(m_path);
}

WorkingFolder::~WorkingFolder()
{
    // A destructor must not throw, so errors in the clean-up are dropped.
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}

void writeBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below catches a late write error too.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}
