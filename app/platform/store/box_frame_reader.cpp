/*
 * Turns the bytes of a box file into keys and JSON values. next() checks a frame from the outside
 * in, length first and then checksum, and only then lets a ValueCursor walk the bytes between the
 * two, recursively for lists and maps. A frame failing the outer checks ends reading with false;
 * one that passes them but does not decode throws. The offset moves on after a full decode only,
 * so validEnd() is right in both cases.
 */
#include "platform/store/box_frame_reader.h"

#include "platform/store/box_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <zlib.h>

namespace zara {

namespace {

constexpr int maxDepth = BoxFrameReader::maxDepth;

// Assembles the number low byte first, whatever the host's byte order or the alignment of p: bytes
// 01 02 00 00 give 513. Going through unsigned char keeps bytes of 0x80 and up from being
// sign-extended.
std::uint32_t loadU32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
           std::uint32_t(u[3]) << 24;
}

double loadF64(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | u[i];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// An integer stored as a double, truncated toward zero and held within 64 bits.
std::int64_t truncatedInteger(double d)
{
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(d))
        return 0;
    // As a double this literal is 2^63, the first value that does not fit, hence >= rather than >.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(d);
}

// Reads typed values from one frame's bytes; every read is checked against the frame's end.
class ValueCursor
{
public:
    ValueCursor(const char *p, const char *end)
        : m_p(p)
        , m_end(end)
    {
    }

    bool atEnd() const { return m_p == m_end; }

    BoxKey key()
    {
        const std::uint8_t type = u8();
        if (type == 0)
            return BoxKey::number(u32());
        if (type == 1) {
            const std::uint8_t n = u8();
            return BoxKey(std::string(take(n), n));
        }
        throw BoxError("Unknown key type " + std::to_string(type) + " in box frame");
    }

    nlohmann::json value(int depth = 0)
    {
        // Bounds the recursion, and so the stack: depth 64 is still read, 65 throws before another
        // byte is taken.
        if (depth > maxDepth)
            throw BoxError("Box value nested too deeply");
        const std::uint8_t type = u8();
        switch (type) {
        case 0:
            return nullptr;
        case 1:
            return truncatedInteger(f64());
        case 2:
            return f64();
        case 3:
            return u8() != 0;
        case 4:
            return text();
        case 5: {
            const std::uint32_t n = count(1);
            const auto *bytes = reinterpret_cast<const std::uint8_t *>(take(n));
            return nlohmann::json::binary(std::vector<std::uint8_t>(bytes, bytes + n));
        }
        case 6:
        case 7: {
            // Types 6 and 7 share one layout of 8-byte doubles and differ only in whether each is
            // truncated to an integer.
            const std::uint32_t n = count(8);
            auto list = nlohmann::json::array();
            for (std::uint32_t i = 0; i < n; ++i) {
                const double d = f64();
                if (type == 6)
                    list.push_back(truncatedInteger(d));
                else
                    list.push_back(d);
            }
            return list;
        }
        case 8: {
            const std::uint32_t n = count(1);
            auto list = nlohmann::json::array();
            for (std::uint32_t i = 0; i < n; ++i)
                list.push_back(u8() != 0);
            return list;
        }
        case 9: {
            // Even an empty text takes 4 bytes, its own length field.
            const std::uint32_t n = count(4);
            auto list = nlohmann::json::array();
            for (std::uint32_t i = 0; i < n; ++i)
                list.push_back(text());
            return list;
        }
        case 10: {
            const std::uint32_t n = count(1);
            auto list = nlohmann::json::array();
            for (std::uint32_t i = 0; i < n; ++i)
                list.push_back(value(depth + 1));
            return list;
        }
        case 11: {
            // The smallest pair is two type bytes, such as a null key with a null value.
            const std::uint32_t n = count(2);
            auto map = nlohmann::json::object();
            for (std::uint32_t i = 0; i < n; ++i) {
                // The key is read in a statement of its own because an assignment evaluates its
                // right side first, which would swap key and value. Keys that end up with the same
                // text, such as the integer 1 and the text "1", share one member and the later
                // value wins.
                std::string name = keyName(value(depth + 1));
                map[name] = value(depth + 1);
            }
            return map;
        }
        case 16:
            return truncatedInteger(f64());
        case 17:
            return bigInteger();
        case 18: {
            const std::int64_t ms = truncatedInteger(f64());
            u8(); // the UTC flag: milliseconds since the epoch mean the same instant either way
            return ms;
        }
        default:
            throw BoxError("Unsupported value type " + std::to_string(type) + " in box frame");
        }
    }

private:
    // A map key as text. Only scalars are named by their JSON text (short and bounded): a list or
    // a map as a key would be named by text that grows with every level of nesting.
    static std::string keyName(nlohmann::json key)
    {
        if (key.is_string())
            return std::move(key.get_ref<std::string &>());
        if (!key.is_primitive() || key.is_binary())
            throw BoxError("Box frame holds a map key that is not a text or a number");
        return key.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    const char *take(std::size_t n)
    {
        // Compares with the bytes left instead of forming m_p + n, which could point outside the
        // buffer. The cast holds because m_p never passes m_end.
        if (std::size_t(m_end - m_p) < n)
            throw BoxError("Box frame field runs past the end of its frame");
        const char *p = m_p;
        m_p += n;
        return p;
    }
    std::uint8_t u8() { return std::uint8_t(*take(1)); }
    std::uint32_t u32() { return loadU32(take(4)); }
    double f64() { return loadF64(take(8)); }
    // A count of elements that each take at least `minBytes`; refused when they cannot fit.
    std::uint32_t count(std::size_t minBytes)
    {
        const std::uint32_t n = u32();
        // Checked before any element is read: with 10 bytes left, count(8) accepts 1 and refuses
        // 2.
        if (std::size_t(n) * minBytes > std::size_t(m_end - m_p))
            throw BoxError("Box frame count runs past the end of its frame");
        return n;
    }
    std::string text()
    {
        const std::uint32_t n = count(1);
        return std::string(take(n), n);
    }
    // Tries the narrowest type first: signed, then unsigned, then a real. 9223372036854775808
    // overflows the signed parse and comes back unsigned; -9223372036854775809 fits neither and
    // becomes a real. Each parse must also end at the last character, since from_chars reports
    // success on a leading number such as the 12 in "12a".
    nlohmann::json bigInteger()
    {
        const std::uint8_t n = u8();
        const char *digits = take(n);
        const char *end = digits + n;
        std::int64_t small = 0;
        auto [p, ec] = std::from_chars(digits, end, small);
        if (ec == std::errc() && p == end && n > 0)
            return small;
        std::uint64_t large = 0;
        auto [q, ec2] = std::from_chars(digits, end, large);
        if (ec2 == std::errc() && q == end && n > 0)
            return large;
        double approx = 0;
        auto [r, ec3] = std::from_chars(digits, end, approx);
        // The character test refuses forms that the floating-point parse accepts but no integer
        // has, such as "1e5", "1.5" or "inf".
        if (r == end && n > 0 && (ec3 == std::errc() || ec3 == std::errc::result_out_of_range) &&
            std::all_of(digits, end, [](char c) { return c == '-' || (c >= '0' && c <= '9'); }))
            return approx;
        throw BoxError("Malformed big integer in box frame");
    }

    const char *m_p;
    const char *m_end;
};

} // namespace

std::size_t BoxFrameReader::frameCountHint(const char *data, std::int64_t size)
{
    std::size_t count = 0;
    std::int64_t offset = 0;
    while (size - offset >= 4) {
        const std::uint32_t length = loadU32(data + offset);
        // 8 bytes are the length field and the checksum alone. The lower limit also guarantees
        // progress, as a length of 0 would repeat this loop forever.
        if (length < 8 || std::int64_t(length) > size - offset)
            break;
        ++count;
        offset += length;
    }
    return count;
}

bool BoxFrameReader::next(BoxFrame &frame)
{
    const std::int64_t left = m_size - m_offset;
    if (left == 0)
        return false;
    m_damaged = true; // until this frame proves whole
    if (left < 4)
        return false;
    const char *start = m_data + m_offset;
    const std::uint32_t length = loadU32(start);
    if (length < 8 || std::int64_t(length) > left)
        return false;
    // The sum covers the length field too, and leaves out just its own last 4 bytes.
    const auto crc = std::uint32_t(::crc32(0L, reinterpret_cast<const Bytef *>(start), length - 4));
    if (crc != loadU32(start + length - 4))
        return false;
    // Cleared before decoding, so a frame that throws below does not count as damaged.
    m_damaged = false;

    ValueCursor cursor(start + 4, start + length - 4);
    frame.key = cursor.key();
    // A key with nothing after it is a deletion, while a stored null still has its type byte. A
    // 12-byte frame with the key bytes 01 02 61 62 deletes "ab". The reset matters when the caller
    // reuses `frame`, which may hold the previous value.
    if (cursor.atEnd()) {
        frame.value.reset();
    } else {
        frame.value = cursor.value();
        if (!cursor.atEnd())
            throw BoxError("Box frame holds bytes after its value");
    }
    frame.offset = m_offset;
    frame.length = length;
    m_offset += length;
    return true;
}

} // namespace zara
