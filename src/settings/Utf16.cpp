/*
 * Converts between UTF-8 and UTF-16 without ever failing: malformed input becomes a substitute
 * character and the work goes on. Decoding is stateful, since a character may be split between two
 * runs, so one decoder must see the runs of a text in order. Encoding back takes a whole text at
 * once and keeps no state.
 */
#include "settings/Utf16.h"

namespace settings::utf16 {

namespace {

constexpr char16_t Replacement = 0xFFFD;

struct Lead {
    int length; // 0: no character starts with this byte
    unsigned char low, high; // the range of the byte after it
};

// The range of the second byte shuts out what the lead byte alone cannot: after 0xE0 anything
// below 0xA0 would be an overlong form, as after 0xF0 below 0x90, and after 0xF4 anything above
// 0x8F would pass U+10FFFF. 0xC0 and 0xC1 could only start overlong forms, so they start nothing.
Lead leadOf(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return { 2, 0x80, 0xBF };
    if (byte == 0xE0)
        return { 3, 0xA0, 0xBF };
    if (byte == 0xED) // no surrogates
        return { 3, 0x80, 0x9F };
    if (byte >= 0xE1 && byte <= 0xEF)
        return { 3, 0x80, 0xBF };
    if (byte == 0xF0)
        return { 4, 0x90, 0xBF };
    if (byte >= 0xF1 && byte <= 0xF3)
        return { 4, 0x80, 0xBF };
    if (byte == 0xF4)
        return { 4, 0x80, 0x8F };
    return { 0, 0, 0 };
}

void append(char32_t code, std::u16string& out)
{
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    // For U+1F600 the rest is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits 0x200
    // give 0xDE00.
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

void appendUtf8(char32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

void Utf8Decoder::decode(std::string_view run, std::u16string& out)
{
    const std::string bytes = m_pending + std::string(run);
    m_pending.clear();
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            out += static_cast<char16_t>(byte);
            ++at;
            continue;
        }
        const Lead lead = leadOf(byte);
        if (lead.length == 0) {
            out += Replacement;
            ++at;
            continue;
        }
        // Keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, so E2 82 AC
        // starts as 0x2, grows to 0x82 and ends as 0x20AC.
        char32_t code = byte & (0xFF >> (lead.length + 1));
        int taken = 1;
        for (; taken < lead.length; ++taken) {
            if (at + taken == bytes.size()) {
                // The character is kept from its lead byte on, and the next call decodes it again
                // from there. Nothing is put out for it yet.
                m_pending = bytes.substr(at);
                return;
            }
            const auto next = static_cast<unsigned char>(bytes[at + taken]);
            const bool fits = taken == 1 ? next >= lead.low && next <= lead.high : (next & 0xC0) == 0x80;
            if (!fits)
                break;
            code = (code << 6) | (next & 0x3F);
        }
        if (taken < lead.length) {
            // The bytes so far are one broken character; the next starts anew.
            out += Replacement;
            at += static_cast<std::size_t>(taken);
            continue;
        }
        append(code, out);
        at += static_cast<std::size_t>(lead.length);
    }
}

std::string toUtf8(std::u16string_view units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += '?';
        } else {
            appendUtf8(unit, out);
        }
    }
    return out;
}

} // namespace settings::utf16
