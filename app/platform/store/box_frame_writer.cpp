/*
 * Builds box frames at the end of a caller's buffer. Puts and deletions both go through
 * appendFrame(), which reserves the length field, runs a callback that writes the key and, for a
 * put, the value, and then seals the frame. putValue() writes depth first, a type byte ahead of
 * each payload, and picks among the forms that BoxFrameReader decodes. Limits are checked along
 * the way, so a refusal can come when part of the frame is already in the buffer.
 */
#include "platform/store/box_frame_writer.h"

#include "platform/store/box_error.h"
#include "platform/store/box_frame_reader.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <zlib.h>

namespace zara {

namespace {

// Integers of at most this magnitude survive the trip through a double unchanged.
constexpr std::uint64_t maxExactInteger = std::uint64_t(1) << 53;

void putU8(QByteArray &out, std::uint8_t v)
{
    out.append(char(v));
}

void putU32(QByteArray &out, std::uint32_t v)
{
    const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char((v >> 24) & 0xff)};
    out.append(bytes, 4);
}

// Copies the bits out with memcpy, then shifts them into low-byte-first order, the mirror of the
// reader's loadF64().
void putF64(QByteArray &out, double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xff);
    out.append(bytes, 8);
}

void putCount(QByteArray &out, std::size_t n)
{
    // Without this check a size of 2^32 would be stored as 0.
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw BoxError("A value is too large for a box frame");
    putU32(out, std::uint32_t(n));
}

// Includes the type byte, so it serves for object keys as well: the reader takes a map key as a
// typed value. The key of a box has another layout, see putKey().
void putText(QByteArray &out, const std::string &text)
{
    putU8(out, 4);
    putCount(out, text.size());
    out.append(text.data(), qsizetype(text.size()));
}

void requireDepth(int depth)
{
    if (depth > BoxFrameReader::maxDepth)
        throw BoxError("A value nested deeper than " + std::to_string(BoxFrameReader::maxDepth) +
                       " levels cannot be stored in a box");
}

void putBigInteger(QByteArray &out, const std::string &digits)
{
    putU8(out, 17);
    putU8(out, std::uint8_t(digits.size())); // at most 20 characters for a 64-bit integer
    out.append(digits.data(), qsizetype(digits.size()));
}

// depth as the reader counts it: what the reader would refuse is refused here, before anything
// is written.
void putValue(QByteArray &out, const nlohmann::json &value, int depth = 0)
{
    using T = nlohmann::json::value_t;
    requireDepth(depth);
    switch (value.type()) {
    case T::null:
        putU8(out, 0);
        return;
    case T::boolean:
        putU8(out, 3);
        putU8(out, value.get<bool>() ? 1 : 0);
        return;
    case T::number_integer: {
        const std::int64_t v = value.get<std::int64_t>();
        // Negated in unsigned arithmetic, because -v would overflow for the lowest 64-bit integer;
        // here that one gives 2^63.
        const std::uint64_t magnitude =
            v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
        // 9007199254740992 still goes out as a double; 9007199254740993 would round to it and is
        // written as text.
        if (magnitude <= maxExactInteger) {
            putU8(out, 1);
            putF64(out, double(v));
        } else {
            putBigInteger(out, std::to_string(v));
        }
        return;
    }
    case T::number_unsigned: {
        // The reader gives this back as a signed integer whenever it fits one; larger values stay
        // unsigned.
        const std::uint64_t v = value.get<std::uint64_t>();
        if (v <= maxExactInteger) {
            putU8(out, 1);
            putF64(out, double(v));
        } else {
            putBigInteger(out, std::to_string(v));
        }
        return;
    }
    case T::number_float:
        putU8(out, 2);
        putF64(out, value.get<double>());
        return;
    case T::string:
        putText(out, value.get_ref<const std::string &>());
        return;
    case T::binary: {
        const auto &bytes = value.get_binary();
        // Only the bytes are stored; a subtype set on the JSON binary is not.
        putU8(out, 5);
        putCount(out, bytes.size());
        out.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
        return;
    }
    case T::array:
        putU8(out, 10);
        putCount(out, value.size());
        for (const auto &element : value)
            putValue(out, element, depth + 1);
        return;
    case T::object:
        putU8(out, 11);
        putCount(out, value.size());
        for (auto it = value.begin(); it != value.end(); ++it) {
            requireDepth(depth + 1); // the reader reads a key one level down, like its value
            putText(out, it.key());
            putValue(out, it.value(), depth + 1);
        }
        return;
    case T::discarded:
        break;
    }
    throw BoxError("A discarded JSON value cannot be stored");
}

void putKey(QByteArray &out, const BoxKey &key)
{
    if (!key.isText()) {
        putU8(out, 0);
        putU32(out, key.numberValue());
        return;
    }
    const std::string &text = key.text();
    // The length is a single byte: 255 fits, 256 would be stored as 0.
    if (text.size() > BoxKey::maxTextBytes)
        throw BoxError("Box key longer than 255 bytes: " + text.substr(0, 40) + "...");
    putU8(out, 1);
    putU8(out, std::uint8_t(text.size()));
    out.append(text.data(), qsizetype(text.size()));
}

// Writes the placeholder length, lets `body` append key and value, then fills in the length and
// appends the checksum. On failure the buffer is left as it was.
template <typename Body> void appendFrame(QByteArray &out, Body body)
{
    // Kept as an offset, not a pointer, since appending may move the buffer. Frames already in
    // front of it stay untouched.
    const qsizetype start = out.size();
    try {
        putU32(out, 0);
        body();
        // The 4 counts the checksum still to come. Deleting "ab" gives 4 for the length field, 4
        // for the key and 4 for the checksum, 12 in all.
        const qsizetype length = out.size() - start + 4;
        if (std::uint64_t(length) > std::numeric_limits<std::uint32_t>::max())
            throw BoxError("A value is too large for a box frame");
        const auto len = std::uint32_t(length);
        char *p = out.data() + start;
        p[0] = char(len & 0xff);
        p[1] = char((len >> 8) & 0xff);
        p[2] = char((len >> 16) & 0xff);
        p[3] = char((len >> 24) & 0xff);
        // Has to follow the filling in of the length, which the checksum covers.
        const auto crc =
            std::uint32_t(::crc32(0L, reinterpret_cast<const Bytef *>(p), uInt(length - 4)));
        putU32(out, crc);
    } catch (...) {
        out.truncate(start);
        throw;
    }
}

} // namespace

void BoxFrameWriter::appendPut(QByteArray &out, const BoxKey &key, const nlohmann::json &value)
{
    appendFrame(out, [&] {
        putKey(out, key);
        putValue(out, value);
    });
}

// Writes no value at all, not even a null's type byte, which is how the reader tells a deletion
// from a stored null.
void BoxFrameWriter::appendDelete(QByteArray &out, const BoxKey &key)
{
    appendFrame(out, [&] { putKey(out, key); });
}

} // namespace zara
