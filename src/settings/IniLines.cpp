/*
 * Splits the bytes of a settings file into lines and says what each one is. For each line, scan
 * finds the boundaries without changing anything; readIni then picks the kind by the first test
 * that fits and lets readGroup or readSetting fill in the rest. The current group is carried from
 * header to header and copied into the settings below it. A line that cannot be used stays in the
 * list with a note, so no byte is lost.
 */
#include "settings/IniLines.h"

namespace settings {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
bool isSpace(char c) { return isBlank(c) || isLineEnd(c) || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isGeneral(std::string_view name)
{
    constexpr std::string_view General = "general";
    if (name.size() != General.size())
        return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter: "G" (0x47) becomes "g"
    // (0x67), so "GENERAL" matches too.
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((name[i] | 0x20) != General[i])
            return false;
    return true;
}

// Qt's [General] is the group of the keys before any other; [%General] is "General".
std::string groupNamed(std::string_view spelled)
{
    if (isGeneral(spelled))
        return {};
    // Only the percent sign goes and the spelling stays: "%general" gives "general".
    if (!spelled.empty() && spelled.front() == '%' && isGeneral(spelled.substr(1)))
        return std::string(spelled.substr(1));
    return unescapedKey(spelled);
}

// One line's bytes, from its start to its end: where its content (before a
// comment) ends, its first "=" outside quotes, whether a quote is left open.
struct Scan {
    std::size_t first = 0; // its first character that is not a blank
    std::size_t contentEnd = 0;
    std::size_t equals = std::string_view::npos;
    std::size_t end = 0; // where its line end starts
    int joined = 0; // lines joined to it by a backslash
    bool comment = false; // all of it
    bool openQuote = false;
};

// Positions in the result count from the start of `bytes`, not of the line. For "a=b ;c" at 0,
// equals is 1, contentEnd is 4 and end is 6.
Scan scan(std::string_view bytes, std::size_t at)
{
    Scan line;
    while (at < bytes.size() && isBlank(bytes[at]))
        ++at;
    line.first = at;
    line.comment = at < bytes.size() && (bytes[at] == ';' || bytes[at] == '#');
    std::size_t contentEnd = std::string_view::npos;
    bool quoted = false;
    while (at < bytes.size() && !isLineEnd(bytes[at])) {
        const char c = bytes[at++];
        // Within a comment only the line end matters: a backslash there joins nothing and a quote
        // opens nothing.
        if (line.comment || contentEnd != std::string_view::npos)
            continue;
        // The character after a backslash is taken together with it, so an escaped quote does not
        // open or close a quote and an escaped ";" does not start a comment.
        if (c == '\\' && at < bytes.size()) {
            const char escaped = bytes[at++];
            if (isLineEnd(escaped)) {
                ++line.joined;
                // "\r\n" is one line end; "\n\r" is two, joined as one.
                if (at < bytes.size() && isLineEnd(bytes[at]) && bytes[at] != escaped) {
                    // For "\n\r" this brings the count to 2; for "\r\n" it adds 0 and the count
                    // stays 1.
                    line.joined += escaped == '\n';
                    ++at;
                }
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '=' && !quoted && line.equals == std::string_view::npos) {
            line.equals = at - 1;
        } else if (c == ';' && !quoted) {
            contentEnd = at - 1;
        }
    }
    line.end = at;
    line.contentEnd = line.comment ? line.first : std::min(contentEnd, at);
    line.openQuote = quoted && contentEnd == std::string_view::npos;
    return line;
}

void readGroup(IniLine& line, std::string_view content)
{
    line.kind = IniLineKind::Group;
    const std::size_t close = content.find(']');
    // For "[keys] x" the bracket is at 5, so the name is the 4 characters from 1. Without a
    // bracket the rest of the content is the name.
    const std::string_view spelled = content.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    line.group = groupNamed(trimmed(spelled));
    if (close == std::string_view::npos)
        line.note = "has no ']' after [" + std::string(trimmed(spelled)) + " and was read as that group";
    else if (const std::string_view rest = trimmed(content.substr(close + 1)); !rest.empty() && rest.front() != '#')
        line.note = "has text after " + std::string(content.substr(0, close + 1)) + " that was skipped";
}

void readSetting(IniLine& line, std::string_view content, std::size_t equals)
{
    const std::string_view key = trimmed(content.substr(0, equals));
    if (key.empty()) {
        line.kind = IniLineKind::Unreadable;
        line.note = "has no key before '=' and was skipped";
        return;
    }
    line.key = unescapedKey(key);
    // Blanks are passed on untrimmed, as only unescapedValue knows which of them quotes or escapes
    // protect.
    line.value = unescapedValue(content.substr(equals + 1));
    line.kind = line.value.isTyped ? IniLineKind::Unreadable : IniLineKind::Setting;
    if (line.value.isTyped)
        line.note = "holds a value of another type than text and was skipped";
}

} // namespace

// The lines hold views into `bytes`, so the caller must keep those bytes alive and in place for as
// long as the result is used.
IniFile readIni(std::string_view bytes)
{
    IniFile file;
    // Taken off first, or it would stand before the first line's "[" or comment sign and hide it.
    if (bytes.starts_with(ByteOrderMark)) {
        file.byteOrderMark = bytes.substr(0, ByteOrderMark.size());
        bytes.remove_prefix(ByteOrderMark.size());
    }
    std::string group;
    int number = 1;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const Scan found = scan(bytes, at);
        IniLine& line = file.lines.emplace_back();
        line.number = number;
        line.text = bytes.substr(at, found.end - at);
        // At the end of the file there is no line end to pass; `at` then becomes the size and the
        // loop stops.
        std::size_t endLength = found.end < bytes.size() ? 1 : 0;
        if (endLength == 1 && bytes[found.end] == '\r' && found.end + 1 < bytes.size() && bytes[found.end + 1] == '\n')
            endLength = 2;
        line.end = bytes.substr(found.end, endLength);
        // A line with one joined to it moves the number on by 2: one for the join, one for its own
        // end.
        number += found.joined + (endLength > 0);

        const std::string_view content = bytes.substr(found.first, found.contentEnd - found.first);
        if (found.comment) {
            line.kind = IniLineKind::Comment;
        } else if (content.empty()) {
            line.kind = IniLineKind::Blank;
        } else if (content.front() == '[') {
            // Comes before the tests for quotes and "=", so a header that holds either is still a
            // header.
            readGroup(line, content);
            group = line.group;
        } else if (found.openQuote) {
            line.kind = IniLineKind::Unreadable;
            line.note = "has a quote (\") that is not closed and was skipped";
        } else if (found.equals == std::string_view::npos) {
            line.kind = IniLineKind::Unreadable;
            line.note = "is not a [group] or key=value and was skipped";
        } else {
            readSetting(line, content, found.equals - found.first);
            line.group = group;
            if (line.kind == IniLineKind::Setting) {
                // Turns positions in `bytes` into positions in `text`. For "  a = b ; c" the "="
                // is at 4 and the comment at 8; the range starts as 5 to 8 and shrinks to 6 to 7,
                // just the "b".
                const std::size_t start = found.first - at;
                line.valueBegin = start + found.equals - found.first + 1;
                while (line.valueBegin < line.text.size() && isBlank(line.text[line.valueBegin]))
                    ++line.valueBegin;
                line.valueEnd = found.contentEnd - at;
                while (line.valueEnd > line.valueBegin && isBlank(line.text[line.valueEnd - 1]))
                    --line.valueEnd;
            }
        }
        at = found.end + endLength;
    }
    return file;
}

} // namespace settings
