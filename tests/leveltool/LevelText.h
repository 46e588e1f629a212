#pragma once

#include <array>
#include <string>
#include <vector>

// Level files written out line by line for the tests.

using Record = std::array<std::string, 10>;

// A fighter that enters from the right, chases, fires and leaves on the left.
inline Record fighter()
{
    return { "1400", "300", "50", "6", "-4", "0", "1", "5", "2", "40" };
}

inline std::vector<std::string> linesOf(const std::vector<Record>& records)
{
    std::vector<std::string> lines;
    for (const Record& r : records)
        lines.insert(lines.end(), r.begin(), r.end());
    return lines;
}

// Every line followed by CR LF, as the shipped levels are written.
inline std::string fileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
