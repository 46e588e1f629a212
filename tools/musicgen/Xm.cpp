/*
 * Turns a module held in memory into the bytes of an .xm file. The encoder first checks the module
 * as a whole, then appends the header, the patterns and the instruments to one string, and the
 * order of these appends is the file's layout. Small helpers write little-endian numbers and
 * fixed-width text. Patterns and instruments check their own limits as they are reached, so an
 * exception can come halfway; the partial string is then dropped and the caller gets no bytes.
 */
#include "Xm.h"

#include <stdexcept>

namespace xm {

namespace {

// Keeps the low eight bits, so negative settings come out in two's complement: a finetune of -16
// is stored as 0xF0.
void put8(std::string& out, int value) { out.push_back(static_cast<char>(value & 0xFF)); }

// Low byte first, whatever the host's byte order: 0x0104 becomes 04 01.
void put16(std::string& out, unsigned value)
{
    put8(out, static_cast<int>(value));
    put8(out, static_cast<int>(value >> 8));
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A text field of fixed width, padded with zeros (the format's own padding).
void putText(std::string& out, const std::string& text, std::size_t width)
{
    // Longer text is cut, and text that fills the field has no zero after it. The width must be
    // exact, since the fields behind it are found by position.
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    out += field;
}

void check(bool holds, const char* what)
{
    if (!holds)
        throw std::invalid_argument(what);
}

// A cell packed the format's way: a byte whose low bits say which fields follow.
void putCell(std::string& out, const Cell& cell)
{
    // One bit for each non-zero field: a cell with only a note and a volume gives 1 | 4 = 5 and is
    // stored as 0x85 and two more bytes. An empty cell is the single byte 0x80.
    const int fields = (cell.note ? 1 : 0) | (cell.instrument ? 2 : 0) | (cell.volume ? 4 : 0)
        | (cell.effect ? 8 : 0) | (cell.parameter ? 16 : 0);
    // The high bit tells this byte from a plain note, which is at most 97. The fields must follow
    // in the order of their bits.
    put8(out, 0x80 | fields);
    if (cell.note)
        put8(out, cell.note);
    if (cell.instrument)
        put8(out, cell.instrument);
    if (cell.volume)
        put8(out, cell.volume);
    if (cell.effect)
        put8(out, cell.effect);
    if (cell.parameter)
        put8(out, cell.parameter);
}

void putPattern(std::string& out, const Pattern& pattern)
{
    check(pattern.rows >= 1 && pattern.rows <= 256, "a pattern holds 1 to 256 rows");
    // Packed into a string of its own because the size has to be written before the data.
    std::string packed;
    for (const Cell& cell : pattern.cells)
        putCell(packed, cell);
    // The size field has 16 bits. With rows * channels cells of at most 6 bytes, the largest
    // pattern takes 256 * 32 * 6 = 49152.
    check(packed.size() <= 0xFFFF, "a pattern packs into at most 64 KiB");
    // 4 bytes for this field, 1 for the packing type and 2 each for the rows and the packed size.
    put32(out, 9); // the pattern header's length
    put8(out, 0);  // packing type
    put16(out, static_cast<unsigned>(pattern.rows));
    put16(out, static_cast<unsigned>(packed.size()));
    out += packed;
}

// FastTracker 2's instrument header is 263 bytes; its tail is reserved.
constexpr std::uint32_t InstrumentHeaderSize = 263;
// Three 4-byte lengths, six single bytes and a 22-byte name.
constexpr std::uint32_t SampleHeaderSize = 40;
constexpr int EnvelopePoints = 12;

// Writes the instrument header, the header of its one sample and then the sample data, with
// nothing between them.
void putInstrument(std::string& out, const Instrument& instrument)
{
    check(instrument.envelope.size() <= EnvelopePoints, "an envelope holds at most 12 points");
    check(instrument.loopStart + instrument.loopLength <= instrument.sample.size(),
          "a loop lies inside its sample");
    const std::size_t start = out.size();
    put32(out, InstrumentHeaderSize);
    putText(out, instrument.name, 22);
    put8(out, 0); // type
    put16(out, 1); // one sample
    put32(out, SampleHeaderSize);
    out.append(96, '\0'); // every note plays sample 0
    // All twelve slots are written, the unused ones as zeros, because the fields after them sit at
    // fixed offsets. The point count further down says how many are valid.
    for (int i = 0; i < EnvelopePoints; ++i) {
        const bool used = i < static_cast<int>(instrument.envelope.size());
        put16(out, used ? instrument.envelope[i].tick : 0);
        put16(out, used ? instrument.envelope[i].volume : 0);
    }
    out.append(4 * EnvelopePoints, '\0'); // no panning envelope
    put8(out, static_cast<int>(instrument.envelope.size()));
    put8(out, 0);
    put8(out, instrument.sustain);
    put8(out, 0); // volume loop start and end
    put8(out, 0);
    out.append(3, '\0'); // panning sustain, loop start and end
    // The conditional binds more loosely than `|`, so the byte is 0 without an envelope and 3 with
    // one.
    put8(out, instrument.envelope.empty() ? 0 : 1 | 2); // on, with a sustain point
    put8(out, 0);
    put8(out, 0); // sine vibrato, at full depth from the start
    put8(out, 0);
    put8(out, instrument.vibratoDepth);
    put8(out, instrument.vibratoRate);
    put16(out, static_cast<unsigned>(instrument.fadeout));
    // The fields above come to 241 bytes, so this adds 22 zeros. A header grown past 263 bytes
    // would be cut here.
    out.resize(start + InstrumentHeaderSize, '\0');

    // The sample's header: lengths in bytes, 16-bit data.
    put32(out, static_cast<std::uint32_t>(2 * instrument.sample.size()));
    // The loop is counted in samples in memory but in bytes in the file: a start of 10 is written
    // as 20.
    put32(out, 2 * instrument.loopStart);
    put32(out, 2 * instrument.loopLength);
    put8(out, instrument.volume);
    put8(out, instrument.finetune);
    // Bit 0 marks a forward loop and 0x10 marks 16-bit data, so a looped sample has 0x11.
    put8(out, (instrument.loopLength ? 1 : 0) | 0x10);
    put8(out, instrument.panning);
    put8(out, instrument.relativeNote);
    put8(out, 0);
    putText(out, instrument.name, 22);

    // The data as differences from the previous sample, wrapping in 16 bits.
    std::uint16_t previous = 0;
    // The first value is stored as it is, since `previous` starts at 0. The samples 100, -50
    // become 100 and 65386, which is -150 modulo 65536; a reader that adds up in 16 bits gets -50
    // back.
    for (std::int16_t value : instrument.sample) {
        const auto current = static_cast<std::uint16_t>(value);
        put16(out, static_cast<std::uint16_t>(current - previous));
        previous = current;
    }
}

} // namespace

std::string encode(const Module& module)
{
    // These checks come before any output, and the narrowing casts below rely on them.
    check(module.channels >= 2 && module.channels <= 32 && module.channels % 2 == 0,
          "a module has an even number of channels, 2 to 32");
    check(!module.order.empty() && module.order.size() <= 256, "an order holds 1 to 256 entries");
    check(module.restart >= 0 && module.restart < static_cast<int>(module.order.size()),
          "the restart position lies inside the order");
    check(module.patterns.size() <= 256 && module.instruments.size() <= 128,
          "at most 256 patterns and 128 instruments");
    // Since the order is not empty, a module without patterns fails here too.
    for (int index : module.order)
        check(index >= 0 && index < static_cast<int>(module.patterns.size()), "the order names patterns");
    for (const Pattern& pattern : module.patterns)
        check(pattern.channels == module.channels, "every pattern has the module's channels");

    std::string out = "Extended Module: ";
    putText(out, module.name, 20);
    put8(out, 0x1A);
    putText(out, "vantor musicgen", 20);
    put16(out, 0x0104);
    // 4 bytes for this field, eight 16-bit fields and the 256-byte order table: 4 + 16 + 256 =
    // 276.
    put32(out, 276); // the header's length from this field on
    put16(out, static_cast<unsigned>(module.order.size()));
    put16(out, static_cast<unsigned>(module.restart));
    put16(out, static_cast<unsigned>(module.channels));
    put16(out, static_cast<unsigned>(module.patterns.size()));
    put16(out, static_cast<unsigned>(module.instruments.size()));
    put16(out, 1); // linear frequencies
    put16(out, static_cast<unsigned>(module.speed));
    put16(out, static_cast<unsigned>(module.bpm));
    // The table has its full 256 bytes even for a short song; the order length above says how many
    // count. One byte is enough for an entry, as there are at most 256 patterns.
    std::string order(256, '\0');
    for (std::size_t i = 0; i < module.order.size(); ++i)
        order[i] = static_cast<char>(module.order[i]);
    out += order;
    for (const Pattern& pattern : module.patterns)
        putPattern(out, pattern);
    for (const Instrument& instrument : module.instruments)
        putInstrument(out, instrument);
    return out;
}

} // namespace xm
