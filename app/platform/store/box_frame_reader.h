#pragma once

#include "platform/store/box_key.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace zara {

// One whole frame of a box file: its key, its value (none for a deletion frame) and where its
// bytes lie in the file.
struct BoxFrame
{
    BoxKey key{std::string()};
    std::optional<nlohmann::json> value;
    std::int64_t offset = 0;
    std::uint32_t length = 0;
};

// Decodes the frames of a box file held in memory, from the start. Decoding stops at the first
// frame that is not whole: fewer than 4 bytes left, a length below 8 or past the end, or a
// checksum that does not match; the frames before it are the box. A whole frame that this store
// cannot decode (an unknown key or value type, a field running past its frame) throws BoxError:
// such a file was written by something else and is left untouched.
//
// Values are read into JSON: integers (type 1, read back truncated), reals, booleans, texts and
// null as themselves; byte lists as binary; typed lists and mixed lists as arrays; maps as objects
// (a key that is null, a boolean or a number becomes its JSON text; a list, map or byte list as a
// key is refused); dates as milliseconds since 1970; big integers as integers (or, when beyond
// 64 bits, as reals).
class BoxFrameReader
{
public:
    // The deepest nesting read: the top value is at depth 0, the elements, keys and values of a
    // list or map at one more than the list or map. Anything deeper is refused.
    static constexpr int maxDepth = 64;

    BoxFrameReader(const char *data, std::int64_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    // How many frames the data holds at most, from their length fields alone (no checksums, no
    // decoding): enough to size a table before the frames are read.
    static std::size_t frameCountHint(const char *data, std::int64_t size);

    // Reads the next whole frame into `frame`; false at the end of the file or at a damaged frame.
    bool next(BoxFrame &frame);

    // End of the last whole frame read: where the box file is cut and appended to.
    std::int64_t validEnd() const { return m_offset; }
    // Whether decoding stopped at a damaged frame rather than at the end of the data.
    bool damaged() const { return m_damaged; }

private:
    const char *m_data;
    std::int64_t m_size;
    std::int64_t m_offset = 0;
    bool m_damaged = false;
};

} // namespace zara
