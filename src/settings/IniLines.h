#pragma once

#include "settings/IniValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The settings file's one grammar, read by the game and edited by the
// settings window alike. It reads every line as Qt's INI format does
// (QSettings::IniFormat, Qt 6), with two differences Qt's users meet as
// lost settings: a line is a comment where its first character is "#" as
// where it is ";" (so is "#" after a group's "]"), and a quote left open ends
// with its line, where Qt would run on through the rest of the file.
enum class IniLineKind {
    Blank,
    Comment,
    Group, // [name], Qt's way: the name up to the first "]", or the rest of the line
    Setting, // key=value
    Unreadable, // anything else: skipped, with a note
};

// A line of the settings file. A backslash before a line's end joins the
// next line to it: the two are then one IniLine.
struct IniLine {
    int number = 0; // of its first line in the file, from 1
    IniLineKind kind = IniLineKind::Blank;
    std::string_view text; // its bytes before its end
    std::string_view end; // "\n", "\r\n", "\r", or nothing at the end of the file
    std::string group; // a Group's name; the group a Setting is in ("" before any)
    std::string key; // a Setting's, and that of a line skipped for its typed value
    IniValue value; // a Setting's
    // Where `text` holds a Setting's value, without blanks around it or a comment after it.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
    // What the reader tells of a line it skips, or of a part of one it skips:
    // "is not a [group] or key=value and was skipped".
    std::string note;
};

struct IniFile {
    std::string_view byteOrderMark; // UTF-8's, before the first line; or nothing
    std::vector<IniLine> lines; // with the mark, every byte of the file in order
};

IniFile readIni(std::string_view bytes);

} // namespace settings
