#pragma once

#include <string>
#include <string_view>

// Qt's INI reader builds its values in UTF-16 and decodes the file's UTF-8
// with a decoder that keeps an unfinished character across the value's
// quotes and escapes; the grammar does the same to read what it reads.
namespace settings::utf16 {

// Decodes UTF-8 a run at a time: a character cut by the run's end is finished
// by the next run; each byte that cannot start or continue one is U+FFFD.
class Utf8Decoder {
public:
    void decode(std::string_view run, std::u16string& out);

private:
    std::string m_pending;
};

// UTF-8 of the code units: a pair of surrogates is its character, a lone one "?".
std::string toUtf8(std::u16string_view units);

} // namespace settings::utf16
