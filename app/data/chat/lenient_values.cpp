/*
 * Turns loosely typed JSON values into integers, texts and bytes, with a fallback for input that
 * does not fit. intFromDynamic falls back to 0 and accepts hexadecimal texts, whereas pushWholeInt
 * returns no value and takes decimal only. Both parse texts through parseSigned.
 */
#include "data/chat/lenient_values.h"

#include <limits>

namespace zara {

namespace {

// Parses an optional sign and digits of the given base, the whole text, within int64.
std::optional<std::int64_t> parseSigned(QStringView text, bool allowHex)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    // The size test leaves a bare 0x to base 10, where the x fails. The sign is already gone, so
    // -0x1F reads as -31.
    if (allowHex && text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return std::nullopt;
    // The magnitude may reach 2^63 for the most negative value.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        std::uint64_t d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return std::nullopt;
        // Detects overflow before it happens. With limit 9223372036854775807, value
        // 922337203685477580 and d 8, the quotient is 922337203685477579, so the digit is refused;
        // for a negative number the limit is one higher and it passes.
        if (value > (limit - d) / static_cast<std::uint64_t>(base))
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + d;
    }
    // Taking 1 off first keeps a magnitude of 2^63 within int64, so the most negative value is
    // reached without overflow.
    if (negative)
        return value == 0 ? 0 : -static_cast<std::int64_t>(value - 1) - 1;
    return static_cast<std::int64_t>(value);
}

} // namespace

std::int64_t intFromDynamic(const nlohmann::json &value)
{
    // Must come before the integer test, which is also true for unsigned numbers; one too large
    // for int64 gives 0 and does not wrap.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? static_cast<std::int64_t>(u)
                   : 0;
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        return parseSigned(text, true).value_or(0);
    }
    return 0;
}

QString pushTextForm(const nlohmann::json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

std::optional<std::int64_t> pushWholeInt(const nlohmann::json &value)
{
    if (value.is_null())
        return std::nullopt;
    // The number 5.0 has the text form 5.0, so it gives no value, and neither does the text 0x10.
    return parseSigned(pushTextForm(value).trimmed(), false);
}

QByteArray decodeBase64OrEmpty(const QString &text)
{
    // One bad character makes the whole result empty, not partly decoded.
    auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return {};
    return *result;
}

} // namespace zara
