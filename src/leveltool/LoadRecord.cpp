#include "leveltool/LoadRecord.h"

#include <algorithm>

namespace leveltool {

namespace {

// Long enough to recognise a line; a binary file may hold megabytes in one.
constexpr std::size_t KeptText = 48;

} // namespace

void LoadRecord::lineRead(const std::string& text, bool pastEnd)
{
    if (!pastEnd)
        ++m_fileLines;
    Line line;
    line.text = text.substr(0, KeptText);
    line.shortened = text.size() > KeptText;
    line.blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
    line.pastEnd = pastEnd;
    line.number = std::max<std::size_t>(m_fileLines, 1);
    lines.push_back(std::move(line));
}

void LoadRecord::numberRead(const gamefiles::NumberLine& number)
{
    fields.push_back({ lines.size() - 1, number });
}

void LoadRecord::recordStored(std::int32_t, const TEnemy& enemy)
{
    records.push_back(enemy);
}

} // namespace leveltool
