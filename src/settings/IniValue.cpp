/*
 * Turns the spelled form of values and keys into plain UTF-8 text, and a text back into a spelled
 * value. ValueReader resolves quotes, escapes and commas into UTF-16 items; unescapedValue then
 * deals with the "@" forms, through textOf for a single text and by a stricter rule for lists.
 * escapedValue is the reverse for a single text and must change in step with the reader, or saved
 * values will not read back the same.
 */
#include "settings/IniValue.h"

#include "settings/Utf16.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace settings {

namespace {

using utf16::toUtf8;

// The base decides which digits count: "a" is 10 in base 16 and nothing in base 8.
std::optional<int> digitOf(char c, int base)
{
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    if (digit < 0 || digit >= base)
        return std::nullopt;
    return digit;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The value's text read as Qt reads it: items in UTF-16, blanks after the
// last escape or quote of an unquoted item dropped.
class ValueReader {
public:
    explicit ValueReader(std::string_view text)
        : m_text(text)
    {
    }

    // To be called once, as finish moves the items out. There is at least one item in the result:
    // an empty text gives one empty item. The flag tells whether a comma outside quotes was met.
    std::pair<std::vector<std::u16string>, bool> read()
    {
        skipBlanks();
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '\\') {
                if (!escape())
                    return finish();
                // Marks all so far as kept, so blanks written before or by an escape are not
                // chopped later.
                m_kept = m_item.size();
            } else if (c == '"') {
                ++m_at;
                // One quote anywhere marks the whole item, so its trailing blanks are not chopped
                // even where they follow the closing quote and more text.
                m_itemQuoted = true;
                m_inQuotes = !m_inQuotes;
                if (!m_inQuotes)
                    skipBlanks();
            } else if (c == ',' && !m_inQuotes) {
                ++m_at;
                if (!m_itemQuoted)
                    chopBlanks();
                m_isList = true;
                m_items.push_back(std::exchange(m_item, {}));
                m_itemQuoted = false;
                // The item is empty again here, so this also sets m_kept back to 0 for the next
                // one.
                skipBlanks();
            } else {
                // Searching from the next character makes sure of progress: a comma inside quotes
                // is plain text at m_at, and a search from there would find it again and take
                // nothing.
                const std::size_t end = std::min(m_text.find_first_of("\\\",", m_at + 1), m_text.size());
                m_decoder.decode(m_text.substr(m_at, end - m_at), m_item);
                m_at = end;
            }
        }
        if (!m_itemQuoted)
            chopBlanks();
        return finish();
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
        m_kept = m_item.size();
    }

    // Blanks at the item's end go, back to the last escape or quote.
    void chopBlanks()
    {
        // "a b" with two blanks after it has m_kept 0 and shrinks to "a b". After an escaped tab
        // m_kept stands behind the tab, so only blanks after it go.
        while (m_item.size() > m_kept && (m_item.back() == u' ' || m_item.back() == u'\t'))
            m_item.pop_back();
    }

    // The escape at the backslash; false where the text ends within it.
    bool escape()
    {
        constexpr std::array<std::pair<char, char16_t>, 11> Named { {
            { 'a', u'\a' }, { 'b', u'\b' }, { 'f', u'\f' }, { 'n', u'\n' }, { 'r', u'\r' }, { 't', u'\t' },
            { 'v', u'\v' }, { '"', u'"' }, { '?', u'?' }, { '\'', u'\'' }, { '\\', u'\\' },
        } };
        if (++m_at >= m_text.size())
            return false;
        const char c = m_text[m_at++];
        for (const auto& [name, unit] : Named)
            if (c == name) {
                m_item += unit;
                return true;
            }
        if (c == 'x') {
            if (m_at >= m_text.size())
                return false;
            // Where no hexadecimal digit follows, the \x adds nothing and reading goes on at that
            // character.
            return !digitOf(m_text[m_at], 16) || number(16, 0);
        }
        // The first octal digit has been passed already, so it goes in as the starting value.
        if (const auto digit = digitOf(c, 8))
            return number(8, static_cast<char16_t>(*digit));
        // Two different line end characters, as in "\r\n", are one join and are passed together.
        if (isLineEnd(c) && m_at < m_text.size() && isLineEnd(m_text[m_at]) && m_text[m_at] != c)
            ++m_at;
        // A line end after the backslash joins the lines; any other character goes.
        return true;
    }

    // A \x or octal escape's digits, as many as there are; the code unit
    // wraps as Qt's does.
    bool number(int base, char16_t unit)
    {
        for (; m_at < m_text.size(); ++m_at) {
            const auto digit = digitOf(m_text[m_at], base);
            if (!digit)
                break;
            // \x263A grows as 0x2, 0x26, 0x263, 0x263A. With one digit more the first falls out:
            // \x1263A also gives 0x263A.
            unit = static_cast<char16_t>(unit * base + *digit);
        }
        m_item += unit;
        // False where the digits reach the end of the text. The unit is already added, so nothing
        // is lost when read stops there.
        return m_at < m_text.size();
    }

    std::pair<std::vector<std::u16string>, bool> finish()
    {
        m_items.push_back(std::move(m_item));
        return { std::move(m_items), m_isList };
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::u16string m_item;
    std::vector<std::u16string> m_items;
    std::size_t m_kept = 0; // blanks before here stay
    bool m_inQuotes = false;
    // Unlike m_inQuotes, stays true after the closing quote, until the comma that ends the item.
    bool m_itemQuoted = false;
    bool m_isList = false;
    utf16::Utf8Decoder m_decoder;
};

bool startsWith(std::u16string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// How many arguments Qt finds in @Rect(1 2 3 4) and alike.
std::size_t argumentCount(std::u16string_view value)
{
    const std::u16string_view inside = value.substr(value.find(u'(') + 1);
    // "1 2 3 4)" has 3 blanks before its last character, so the count is 4. The value must end in
    // ")", which textOf checks before it calls this.
    return 1 + static_cast<std::size_t>(std::count_if(inside.begin(), inside.end() - 1, [](char16_t c) { return c == u' ' || c == u')'; }));
}

// A text value as Qt's variant reading turns it; nothing for its typed values.
std::optional<std::string> textOf(std::u16string_view value)
{
    if (!startsWith(value, "@"))
        return toUtf8(value);
    // The value starts with "@" by now, so it is not empty and has a last character.
    if (value.back() == u')') {
        if (startsWith(value, "@ByteArray(")) {
            // Qt keeps the low byte of each character (Latin-1, "?" beyond).
            std::string bytes;
            // The prefix is 11 characters and the ")" one more: "@ByteArray(abc)" has 15, which
            // leaves 3.
            for (const char16_t unit : value.substr(11, value.size() - 12))
                bytes += unit <= 0xFF ? static_cast<char>(unit) : '?';
            return bytes;
        }
        if (startsWith(value, "@String("))
            return toUtf8(value.substr(8, value.size() - 9));
        if (startsWith(value, "@Variant(") || startsWith(value, "@DateTime(") || value == u"@Invalid()")
            return std::nullopt;
        if (startsWith(value, "@Rect(") && argumentCount(value) == 4)
            return std::nullopt;
        if ((startsWith(value, "@Size(") || startsWith(value, "@Point(")) && argumentCount(value) == 2)
            return std::nullopt;
    }
    // "@@x" becomes "@x". Other forms stay as written, such as "@Rect(1 2)", whose 2 arguments are
    // too few for a typed value.
    return toUtf8(startsWith(value, "@@") ? value.substr(1) : value);
}

} // namespace

std::string IniValue::text() const
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i)
        joined += (i == 0 ? "" : ",") + items[i];
    return joined;
}

IniValue unescapedValue(std::string_view text)
{
    auto [items, isList] = ValueReader(text).read();
    IniValue value;
    value.isList = isList;
    for (const std::u16string& item : items) {
        if (isList) {
            // In a list only "@@" is read, as "@"; any other "@" makes it typed.
            if (startsWith(item, "@") && !startsWith(item, "@@")) {
                // One such item makes the whole value typed. The items before it stay in the
                // result, so isTyped has to be looked at first.
                value.isTyped = true;
                return value;
            }
            value.items.push_back(toUtf8(startsWith(item, "@") ? std::u16string_view(item).substr(1) : item));
        } else if (const auto single = textOf(item)) {
            value.items.push_back(*single);
        } else {
            value.isTyped = true;
        }
    }
    return value;
}

// Works on UTF-16 units, so a %UXXXX code is one unit, and a character beyond U+FFFF needs two of
// them in a row.
std::string unescapedKey(std::string_view text)
{
    std::u16string units;
    utf16::Utf8Decoder().decode(text, units);
    std::u16string key;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit == u'\\') {
            key += u'/';
            continue;
        }
        if (unit != u'%' || i + 1 == units.size()) {
            key += unit;
            continue;
        }
        const std::size_t first = units[i + 1] == u'U' ? i + 2 : i + 1;
        const std::size_t digits = units[i + 1] == u'U' ? 4 : 2;
        char16_t code = 0;
        // A code cut short by the end of the text is no code, and the loop below then reads
        // nothing past the end.
        bool hex = first + digits <= units.size();
        for (std::size_t d = 0; hex && d < digits; ++d) {
            const char16_t c = units[first + d];
            // The range is tested before the cast: U+0141 cut down to one byte would be 0x41 and
            // pass for the digit "A".
            const auto digit = c < 0x80 ? digitOf(static_cast<char>(c), 16) : std::nullopt;
            hex = digit.has_value();
            code = static_cast<char16_t>(code * 16 + digit.value_or(0));
        }
        if (!hex) {
            // Only the percent sign is used up; what follows is read again as ordinary characters,
            // so "%4z" stays "%4z".
            key += u'%';
            continue;
        }
        key += code;
        // Stops on the last digit, as the loop adds one. In "%41b" the code is 4 * 16 + 1 = 65,
        // "A"; i becomes 2 and "b" is next.
        i = first + digits - 1;
    }
    return toUtf8(key);
}

std::string escapedValue(std::string_view value)
{
    // A leading "@" is doubled, as textOf takes one away; a single one could be read as a typed
    // value.
    std::string text = !value.empty() && value.front() == '@' ? "@" : "";
    bool quoted = false;
    // After a \x escape a hexadecimal digit would join its number.
    bool afterNumber = false;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        quoted = quoted || c == ';' || c == ',' || c == '=';
        constexpr char Hex[] = "0123456789abcdef";
        // The reader takes as many digits as it finds, so the bytes 01 61 62 are written
        // \x1\x61\x62. The flag stays set, since this escape ends in digits too.
        if (afterNumber && digitOf(c, 16)) {
            text += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
            continue;
        }
        afterNumber = false;
        switch (c) {
        case '\a': text += "\\a"; break;
        case '\b': text += "\\b"; break;
        case '\f': text += "\\f"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        case '\v': text += "\\v"; break;
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                text += "\\x";
                if (byte >= 0x10)
                    text += Hex[byte >> 4];
                text += Hex[byte & 0xF];
                afterNumber = true;
            } else {
                text += c;
            }
        }
    }
    // Only spaces are looked for, as a tab has been written as an escape by now. Without quotes
    // the reader would drop spaces at either end.
    if (quoted || (!text.empty() && (text.front() == ' ' || text.back() == ' ')))
        return '"' + text + '"';
    return text;
}

} // namespace settings
