/*
 * Gives a test a scratch directory and plain helpers to write and read whole files in it. The
 * constructor changes the working directory of the whole process, so objects whose lives overlap
 * must be destroyed in reverse order of creation.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder()
    : m_previous(std::filesystem::current_path())
{
    // mkdtemp overwrites the six X characters in place, so it needs a writable string that then
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    std::filesystem::current_path(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The working directory moves away before the folder is deleted; the error_code overloads
    // report failures without throwing from the destructor.
    std::filesystem::current_path(m_previous, ignored);
    // Read-only files and folders left by a test are removed all the same.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}
