/*
 * Gives a test its own copy of the shipped data to work in, then restores the old working
 * directory and deletes the copy.
 */
#include "ShippedData.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

std::filesystem::path shippedData()
{
    return VANTOR_DATA_DIR;
}

DataFolder::DataFolder()
    : m_previous(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor-levels-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    std::filesystem::copy(shippedData(), m_path, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(m_path);
}

DataFolder::~DataFolder()
{
    std::error_code ignored;
    // Leaves the folder before removing it; errors are swallowed because a destructor must not
    // throw.
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}
