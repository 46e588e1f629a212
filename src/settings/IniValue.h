#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The value of a key=value line of the settings file, as Qt's INI format
// reads it (QSettings::IniFormat): one text, or a list where commas stand
// outside quotes ("w, Up").
struct IniValue {
    // One for a text; UTF-8.
    std::vector<std::string> items;
    bool isList = false;
    // Qt's own typed values (@Rect(1 2 3 4), @Invalid() and alike) are no text.
    bool isTyped = false;

    // The items joined by commas.
    std::string text() const;
};

// The value that `text`, all after the "=" of its line (without a comment),
// stands for: blanks around it dropped unless quoted, quotes and backslash
// escapes resolved, a backslash before a line end joining the lines.
IniValue unescapedValue(std::string_view text);

// The key or group name that `text` spells: "\" stands for "/", %XX and
// %UXXXX for the character of that hexadecimal code.
std::string unescapedKey(std::string_view text);

// The text of `value` (UTF-8) after "=" that reads back as exactly that one
// text, never a list: quoted where it holds ";", "," or "=" or starts or ends
// with a blank; quotes, backslashes and control characters escaped.
std::string escapedValue(std::string_view value);

} // namespace settings
