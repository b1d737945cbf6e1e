/*
 * Parses the description of an animation into maps by id. One cursor runs through modules, frames
 * and animations in that order, each section starting where the previous one stopped, so the calls
 * in the constructor can't be reordered. Once the bytes run out the cursor stays bad, which ends
 * the loops.
 */
#include "Common/UI/GamespriteBinReader.h"

namespace {

using Module = GamespriteBinReader::Module;
using Placement = GamespriteBinReader::Placement;

/// Reads numbers in turn. Beyond the end it gives zeros, and is no longer good.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}

    bool isGood() const { return m_good; }
    std::int16_t readShort() { return static_cast<std::int16_t>(read(2)); }
    std::int32_t readInt() { return static_cast<std::int32_t>(read(4)); }

private:
    std::uint32_t read(std::size_t width)
    {
        m_good = m_good && m_bytes.size() >= width;
        if (!m_good)
            return 0;
        std::uint32_t value = 0;
        // Starts from the last byte, the highest: 34 12 gives 0x12, then 0x1234.
        for (std::size_t i = width; i-- > 0;)
            value = value << 8 | static_cast<std::uint8_t>(m_bytes[i]);
        m_bytes.remove_prefix(width);
        return value;
    }

    std::string_view m_bytes;
    bool m_good = true;
};

template <class Record, class Read>
void readSection(Cursor& in, std::map<std::int32_t, Record>& records, Read readRecord)
{
    for (int left = in.readShort(); left > 0 && in.isGood(); --left) {
        const std::int32_t id = in.readInt();
        Record record = readRecord();
        // Drops a record that the end of the file cut, including a list whose last placement was
        // filled with zeros. A repeated id replaces the earlier record.
        if (in.isGood())
            records[id] = std::move(record);
    }
}

std::vector<Placement> readPlacements(Cursor& in, bool hasReservedField)
{
    std::vector<Placement> placements;
    for (int left = in.readShort(); left > 0 && in.isGood(); --left) {
        const std::int32_t id = in.readInt();
        if (hasReservedField)
            in.readShort();
        // Braces evaluate from left to right, so x is read before y; a call with parentheses would
        // not promise that.
        placements.push_back({id, in.readShort(), in.readShort()});
    }
    return placements;
}

} // namespace

GamespriteBinReader::GamespriteBinReader(std::string_view bytes)
{
    Cursor in(bytes);
    readSection(in, m_modules, [&] { return Module{in.readShort(), in.readShort(), in.readShort(), in.readShort()}; });
    readSection(in, m_frames, [&] { return readPlacements(in, false); });
    readSection(in, m_animations, [&] { return readPlacements(in, true); });
}

const std::vector<Placement>& GamespriteBinReader::listOf(const Lists& lists, std::int32_t id)
{
    // Static, because callers get a reference that must outlive this call.
    static const std::vector<Placement> none;
    const auto found = lists.find(id);
    return found == lists.end() ? none : found->second;
}
