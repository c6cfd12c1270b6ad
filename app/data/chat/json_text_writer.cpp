/*
 * Writes strings and object keys as JSON text at the end of a caller's buffer. The UTF-8 overload
 * copies runs of plain bytes and escapes the rest, while the QString overload encodes UTF-16 by
 * hand and turns to the first one when it meets a lone surrogate. Both use jsonTextEscape, so
 * their escapes agree.
 */
#include "data/chat/json_text_writer.h"

namespace zara {

namespace {

// The escape of a quote, a backslash or a control character, as the JSON tree writes it.
void jsonTextEscape(std::string &out, unsigned char c)
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\f':
        out += "\\f";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default:
        // The callers pass only quotes, backslashes and values below 0x20, so two hex digits are
        // enough here: 0x1F ends in 1f.
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 0xF];
        break;
    }
}

} // namespace

void JsonTextWriter::appendString(std::string &out, std::string_view utf8)
{
    out += '"';
    std::size_t plain = 0; // start of the run of characters copied as they are
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Bytes from 0x80 up are copied unchecked, so the caller must supply valid UTF-8.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.data() + plain, i - plain);
        plain = i + 1;
        jsonTextEscape(out, c);
    }
    out.append(utf8.data() + plain, utf8.size() - plain);
    out += '"';
}

void JsonTextWriter::appendString(std::string &out, const QString &text)
{
    // UTF-16 straight to escaped UTF-8, without a temporary buffer; a lone surrogate takes the
    // general conversion, so that the bytes are always those of QString::toUtf8.
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    // Remembered so that the fallback can drop this call's output and keep the text that was there
    // before.
    const std::size_t start = out.size();
    out += '"';
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                out += char(u);
                continue;
            }
            jsonTextEscape(out, static_cast<unsigned char>(u));
            continue;
        }
        if (u < 0x800) {
            // Two bytes: U+00E9 gives C3 A9.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF) {
            const bool pair =
                u <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
            if (!pair) {
                // Removes the opening quote too, because the other overload writes its own.
                out.resize(start);
                const QByteArray utf8 = text.toUtf8();
                appendString(out, std::string_view(utf8.constData(), std::size_t(utf8.size())));
                return;
            }
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
            // The extra step of i skips the low half.
            const char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
            continue;
        }
        // Three bytes: U+20AC gives E2 82 AC.
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
    out += '"';
}

void JsonTextWriter::appendKey(std::string &out, std::string_view key, bool &first)
{
    // The flag belongs to the caller and must be true at the start of each object; it is cleared
    // here, so later keys get a comma.
    if (!first)
        out += ',';
    first = false;
    appendString(out, key);
    out += ':';
}

} // namespace zara
