/*
 * Walks one cursor, m_p, forward through JSON text and hands out values as the caller asks for
 * them. Each typed reader skips leading white space, checks the syntax of what it takes and leaves
 * the cursor just behind it; errors go through fail(), which throws. Containers are walked by a
 * begin call and a loop over the next call, with m_depth counting the open brackets and the single
 * flag m_firstInContainer telling whether a comma is due. readAny() and skipValue() recurse over
 * these same calls, and finish() belongs after the outermost value. Strings that need decoding
 * share m_scratch16, which the next decoding overwrites.
 */
#include "data/record/json_text_reader.h"

#include "data/record/record_read_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zara {
namespace {

// readAny() and skipValue() recurse once per open container, so this also bounds their stack use.
// 512 open brackets are accepted, the 513th fails.
constexpr int kMaxDepth = 512;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Answers 0 to 15, or -1 for a character that is no hex digit, which readHex4 recognises by its
// sign.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

const char *kindName(JsonTextReader::Kind kind)
{
    switch (kind) {
    case JsonTextReader::Kind::Null:
        return "null";
    case JsonTextReader::Kind::Boolean:
        return "boolean";
    case JsonTextReader::Kind::Number:
        return "number";
    case JsonTextReader::Kind::String:
        return "string";
    case JsonTextReader::Kind::Array:
        return "array";
    case JsonTextReader::Kind::Object:
        return "object";
    }
    // Reached only with a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return "value";
}

// Only pointers into the caller's text are kept, without a copy; the views returned for plain keys
// and for Number::text point into that same text.
JsonTextReader::JsonTextReader(std::string_view text)
    : m_begin(text.data())
    , m_p(text.data())
    , m_end(text.data() + text.size())
{
}

// The offset is wherever m_p stands at the throw, so code that has already moved on sets m_p back
// first when the message should name the start of a value. The path is left empty because only the
// position is known here.
void JsonTextReader::fail(const std::string &reason) const
{
    throw RecordReadError({}, "invalid JSON text: " + reason + " at byte " +
                                  std::to_string(m_p - m_begin));
}

void JsonTextReader::skipSpace()
{
    while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
        ++m_p;
}

void JsonTextReader::expect(char c)
{
    skipSpace();
    if (m_p >= m_end)
        fail(std::string("expected '") + c + "', found the end of the text");
    if (*m_p != c)
        fail(std::string("expected '") + c + "'");
    ++m_p;
}

// Called after the opening bracket is consumed. The matching decrement is in nextMember() and
// nextElement() when they meet the closing bracket, so a container must be walked to its end for
// the depth to stay right.
void JsonTextReader::enter()
{
    if (++m_depth > kMaxDepth)
        fail("nesting deeper than " + std::to_string(kMaxDepth));
}

// Decides by the first byte alone: "tru" is announced as Boolean, and the error appears only when
// readBoolean() checks the whole literal. The value itself is not consumed.
JsonTextReader::Kind JsonTextReader::peek()
{
    skipSpace();
    if (m_p >= m_end)
        fail("unexpected end of the text");
    switch (*m_p) {
    case 'n':
        return Kind::Null;
    case 't':
    case 'f':
        return Kind::Boolean;
    case '"':
        return Kind::String;
    case '[':
        return Kind::Array;
    case '{':
        return Kind::Object;
    default:
        if (*m_p == '-' || isDigit(*m_p))
            return Kind::Number;
        fail("unexpected character");
    }
}

void JsonTextReader::readNull()
{
    skipSpace();
    // The length is compared first so that memcmp stays inside the text. What follows the literal
    // is not examined here: in "nullx" the x is left for the next call to refuse.
    if (m_end - m_p < 4 || std::memcmp(m_p, "null", 4) != 0)
        fail("invalid literal");
    m_p += 4;
}

bool JsonTextReader::readBoolean()
{
    skipSpace();
    if (m_end - m_p >= 4 && std::memcmp(m_p, "true", 4) == 0) {
        m_p += 4;
        return true;
    }
    if (m_end - m_p >= 5 && std::memcmp(m_p, "false", 5) == 0) {
        m_p += 5;
        return false;
    }
    fail("invalid literal");
}

// Scans the JSON number grammar with a local pointer, then converts. While scanning, m_p stays at
// the start, so a syntax error is reported at the number's first byte.
JsonTextReader::Number JsonTextReader::readNumber()
{
    skipSpace();
    const char *start = m_p;
    const char *p = m_p;
    const bool negative = p < m_end && *p == '-';
    if (negative)
        ++p;
    if (p >= m_end || !isDigit(*p))
        fail("invalid number");
    bool real = false;
    // A leading zero stands alone. For "012" the number ends after the 0, and the left-over 12 is
    // refused by the next expect() or finish().
    if (*p == '0') {
        ++p;
    } else {
        while (p < m_end && isDigit(*p))
            ++p;
    }
    // Marks the end of the digits before any point or exponent; the exact conversion below runs up
    // to here.
    const char *integerEnd = p;
    if (p < m_end && *p == '.') {
        real = true;
        ++p;
        if (p >= m_end || !isDigit(*p))
            fail("invalid number");
        while (p < m_end && isDigit(*p))
            ++p;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        real = true;
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        if (p >= m_end || !isDigit(*p))
            fail("invalid number");
        while (p < m_end && isDigit(*p))
            ++p;
    }
    // The syntax is accepted, so the cursor moves past the number; the range errors below set it
    // back to the start.
    m_p = p;

    Number number;
    number.text = std::string_view(start, std::size_t(p - start));
    if (!real) {
        // Integers stay exact; beyond 64 bits they become reals, as the tree parser does.
        std::uint64_t magnitude = 0;
        bool overflow = false;
        for (const char *d = negative ? start + 1 : start; d < integerEnd; ++d) {
            const auto digit = std::uint64_t(*d - '0');
            // Tests before multiplying, so magnitude cannot wrap. For 18446744073709551615 the
            // last step compares 1844674407370955161 with (UINT64_MAX - 5) / 10, which is the
            // same, and passes; with a last digit of 6 the limit drops by one and it overflows.
            if (magnitude > (UINT64_MAX - digit) / 10) {
                overflow = true;
                break;
            }
            magnitude = magnitude * 10 + digit;
        }
        // Every non-negative integer is typed Unsigned, even a small one such as 7; Integer is
        // used for those written with a minus sign, "-0" included, which reads as plain 0.
        if (!overflow && !negative) {
            number.type = Number::Type::Unsigned;
            number.unsignedValue = magnitude;
            return number;
        }
        // The negative range reaches one further than the positive: magnitude 9223372036854775808
        // is accepted and mapped straight to INT64_MIN, because it has no positive std::int64_t to
        // negate. A larger magnitude falls through to the real conversion.
        if (!overflow && magnitude <= std::uint64_t(INT64_MAX) + 1) {
            number.type = Number::Type::Integer;
            number.integer =
                magnitude == std::uint64_t(INT64_MAX) + 1 ? INT64_MIN : -std::int64_t(magnitude);
            return number;
        }
    }
    number.type = Number::Type::Real;
    // Also takes integers too large for 64 bits, so 18446744073709551616 comes back as a Real.
    const auto result = std::from_chars(start, p, number.real);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as (nearly) zero; overflow is refused.
        const std::string copy(start, p);
        // from_chars reports both overflow and underflow as out of range and leaves the value
        // unset; strtod tells them apart. 1e400 gives infinity and is refused, 1e-400 gives zero
        // and is kept. The copy supplies the terminating null that strtod needs.
        number.real = std::strtod(copy.c_str(), nullptr);
        if (!std::isfinite(number.real)) {
            m_p = start;
            fail("number " + copy + " is out of range");
        }
    } else if (result.ec != std::errc() || result.ptr != p) {
        m_p = start;
        fail("invalid number");
    }
    return number;
}

// Decodes the string at m_p (which starts at its opening quote) into UTF-16, checking escapes,
// UTF-8 and surrogates. Leaves m_p after the closing quote.
void JsonTextReader::decodeStringTo(std::u16string &out)
{
    out.clear();
    ++m_p; // opening quote
    // Appends one code point, as a surrogate pair from 0x10000 up. For U+1F600 the remainder is
    // 0xF600, giving 0xD83D and 0xDE00.
    const auto put = [&](char32_t cp) {
        if (cp < 0x10000) {
            out.push_back(char16_t(cp));
        } else {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        }
    };
    // Reads exactly four hex digits at m_p and moves past them only when all four are valid.
    const auto readHex4 = [&]() -> char32_t {
        if (m_end - m_p < 4)
            fail("invalid \\u escape");
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(m_p[i]);
            if (h < 0)
                fail("invalid \\u escape");
            value = value * 16 + char32_t(h);
        }
        m_p += 4;
        return value;
    };
    while (true) {
        if (m_p >= m_end)
            fail("unterminated string");
        const auto c = static_cast<unsigned char>(*m_p);
        if (c == '"') {
            ++m_p;
            return;
        }
        // Raw control characters, line breaks and tabs included, must be escaped inside a JSON
        // string.
        if (c < 0x20)
            fail("control character in a string");
        if (c == '\\') {
            ++m_p;
            if (m_p >= m_end)
                fail("unterminated string");
            const char e = *m_p++;
            switch (e) {
            case '"':
                out.push_back(u'"');
                break;
            case '\\':
                out.push_back(u'\\');
                break;
            case '/':
                out.push_back(u'/');
                break;
            case 'b':
                out.push_back(u'\b');
                break;
            case 'f':
                out.push_back(u'\f');
                break;
            case 'n':
                out.push_back(u'\n');
                break;
            case 'r':
                out.push_back(u'\r');
                break;
            case 't':
                out.push_back(u'\t');
                break;
            case 'u': {
                char32_t cp = readHex4();
                // A high surrogate must be followed at once by a second escape holding the low
                // half. For D83D and DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
                // which put() splits again.
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                        fail("lone surrogate in a \\u escape");
                    m_p += 2;
                    const char32_t low = readHex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail("lone surrogate in a \\u escape");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    fail("lone surrogate in a \\u escape");
                }
                put(cp);
                break;
            }
            default:
                fail("invalid escape");
            }
            continue;
        }
        if (c < 0x80) {
            out.push_back(char16_t(c));
            ++m_p;
            continue;
        }
        // UTF-8 sequences as RFC 3629 allows them (no overlong forms, no surrogates).
        int length = 0;
        // Bounds for the second byte only; later bytes are held to 0x80..0xBF. The narrowed cases
        // below shut out overlong forms (E0, F0), surrogates (ED) and code points above U+10FFFF
        // (F4).
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
            if (c == 0xE0)
                lo = 0xA0;
            if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            fail("invalid UTF-8");
        }
        if (m_end - m_p < length)
            fail("invalid UTF-8");
        // Each continuation byte adds six bits. E2 82 AC starts as 0x02, becomes 0x82 and ends as
        // 0x20AC.
        for (int i = 1; i < length; ++i) {
            const auto b = static_cast<unsigned char>(m_p[i]);
            if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF))
                fail("invalid UTF-8");
            cp = (cp << 6) | (b & 0x3F);
        }
        m_p += length;
        put(cp);
    }
}

QString JsonTextReader::readString()
{
    skipSpace();
    if (m_p >= m_end || *m_p != '"')
        fail("expected a string");
    // Fast path: plain ASCII without escapes is taken as it stands.
    const char *p = m_p + 1;
    while (p < m_end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
            break;
        ++p;
    }
    // Only a closing quote ends the fast path. On any other stop m_p is still at the opening
    // quote, so decodeStringTo() starts the string afresh and reports whatever is wrong with it.
    if (p < m_end && *p == '"') {
        QString text = QString::fromLatin1(m_p + 1, qsizetype(p - m_p - 1));
        m_p = p + 1;
        return text;
    }
    decodeStringTo(m_scratch16);
    return QString::fromUtf16(m_scratch16.data(), qsizetype(m_scratch16.size()));
}

// Answers a view into the text for a plain key, or into m_keyScratch for a decoded one. The next
// decoded key overwrites that buffer, also one inside a nested object, so a caller that needs the
// name after reading the value must copy it.
std::string_view JsonTextReader::readKey()
{
    skipSpace();
    if (m_p >= m_end || *m_p != '"')
        fail("expected a member name");
    const char *p = m_p + 1;
    while (p < m_end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
            break;
        ++p;
    }
    if (p < m_end && *p == '"') {
        const std::string_view key(m_p + 1, std::size_t(p - m_p - 1));
        m_p = p + 1;
        return key;
    }
    decodeStringTo(m_scratch16);
    m_keyScratch =
        QString(reinterpret_cast<const QChar *>(m_scratch16.data()), qsizetype(m_scratch16.size()))
            .toStdString();
    return m_keyScratch;
}

void JsonTextReader::beginObject()
{
    expect('{');
    enter();
    m_firstInContainer = true;
}

// Consumes the separator, the key and the colon, leaving the cursor before the value. In {"a":1,}
// the closing brace follows a consumed comma, so readKey() refuses it.
bool JsonTextReader::nextMember(std::string_view &key)
{
    skipSpace();
    if (m_p < m_end && *m_p == '}') {
        ++m_p;
        --m_depth;
        // The container just closed was itself a value of its parent, so the parent's next entry
        // needs a comma. This is why one flag is enough for all levels.
        m_firstInContainer = false;
        return false;
    }
    if (m_firstInContainer)
        m_firstInContainer = false;
    else
        expect(',');
    key = readKey();
    expect(':');
    return true;
}

void JsonTextReader::beginArray()
{
    expect('[');
    enter();
    m_firstInContainer = true;
}

// Consumes the comma but not the value. A trailing comma, as in [1,], still answers true, and
// reading the element then fails on the bracket.
bool JsonTextReader::nextElement()
{
    skipSpace();
    if (m_p < m_end && *m_p == ']') {
        ++m_p;
        --m_depth;
        m_firstInContainer = false;
        return false;
    }
    if (m_firstInContainer)
        m_firstInContainer = false;
    else
        expect(',');
    return true;
}

nlohmann::json JsonTextReader::readAny()
{
    switch (peek()) {
    case Kind::Null:
        readNull();
        return nullptr;
    case Kind::Boolean:
        return readBoolean();
    case Kind::Number: {
        const Number n = readNumber();
        if (n.type == Number::Type::Unsigned)
            return n.unsignedValue;
        if (n.type == Number::Type::Integer)
            return n.integer;
        return n.real;
    }
    case Kind::String:
        // The text exactly as sent, as the tree parser keeps it: the conversions through
        // QString::fromUtf16/fromUtf8 would drop a leading U+FEFF as a byte order mark.
        decodeStringTo(m_scratch16);
        return QString(reinterpret_cast<const QChar *>(m_scratch16.data()),
                       qsizetype(m_scratch16.size()))
            .toStdString();
    case Kind::Array: {
        nlohmann::json array = nlohmann::json::array();
        beginArray();
        while (nextElement())
            array.push_back(readAny());
        return array;
    }
    case Kind::Object: {
        nlohmann::json object = nlohmann::json::object();
        beginObject();
        std::string_view key;
        while (nextMember(key)) {
            // The key is copied before the value is read, since reading a nested object may
            // overwrite the buffer behind the view. When a key is repeated, the last value wins.
            std::string name(key);
            object[name] = readAny();
        }
        return object;
    }
    }
    return nullptr;
}

void JsonTextReader::skipValue()
{
    switch (peek()) {
    case Kind::Null:
        readNull();
        return;
    case Kind::Boolean:
        readBoolean();
        return;
    case Kind::Number:
        readNumber();
        return;
    case Kind::String:
        // Decoded although the result is dropped, so bad escapes and invalid UTF-8 are refused in
        // skipped values too.
        decodeStringTo(m_scratch16);
        return;
    case Kind::Array:
        beginArray();
        while (nextElement())
            skipValue();
        return;
    case Kind::Object: {
        beginObject();
        std::string_view key;
        while (nextMember(key))
            skipValue();
        return;
    }
    }
}

void JsonTextReader::finish()
{
    skipSpace();
    if (m_p != m_end)
        fail("unexpected content after the value");
}

// Leaves the value unread, moving only past white space, so it can still be read afterwards. The
// text is shown raw, with quotes and escapes as written.
std::string JsonTextReader::describeNext()
{
    const Kind kind = peek();
    std::string text = kindName(kind);
    if (kind == Kind::Array || kind == Kind::Object)
        return text;
    const char *p = m_p + 1;
    if (kind == Kind::String) {
        while (p < m_end && *p != '"')
            p += *p == '\\' ? 2 : 1;
        p = std::min(p + 1, m_end);
    } else {
        while (p < m_end && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '.' ||
                             *p == '+' || *p == '-'))
            ++p;
    }
    std::string shown(m_p, std::size_t(p - m_p));
    if (shown.size() > 40)
        shown = shown.substr(0, 40) + "...";
    return text + " " + shown;
}

} // namespace zara
