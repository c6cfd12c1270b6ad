#pragma once

#include "platform/store/box_key.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace zara {

// Encodes box frames: length (4 bytes), key, typed value, CRC-32 of everything before it; all
// integers little-endian. JSON values map onto the value types as follows: null 0, booleans 3,
// integers 1 (as a double) or, beyond 2^53 where a double would change them, 17 (decimal text),
// reals 2, texts 4, binary 5, arrays 10 (each element typed), objects 11 (text keys).
class BoxFrameWriter
{
public:
    // Appends the frame that sets `key` to `value`; throws BoxError (appending nothing) for a text
    // key longer than 255 bytes, a value nested deeper than BoxFrameReader::maxDepth or a frame
    // larger than the 4-byte length allows: what this writes, the reader reads back.
    static void appendPut(QByteArray &out, const BoxKey &key, const nlohmann::json &value);
    // Appends the frame that deletes `key` (key directly followed by the checksum).
    static void appendDelete(QByteArray &out, const BoxKey &key);
};

} // namespace zara
