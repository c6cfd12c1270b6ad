/*
 * Turns a JSON number or text into a signed 64-bit id, with 0 for whatever cannot be converted. It
 * never reports an error itself, so callers cannot tell a real 0 from an unusable value.
 */
#include "data/record/string_to_int_converter.h"

#include <QString>
#include <cstdint>

namespace zara {

qint64 StringToIntConverter::fromJson(const nlohmann::json &value)
{
    // Must come before the is_number_integer test, which is also true for unsigned numbers; get
    // would then convert values above INT64_MAX without a range check.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > std::uint64_t(INT64_MAX) ? 0 : qint64(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_string())
        return parse(QString::fromStdString(value.get_ref<const std::string &>()));
    return 0;
}

qint64 StringToIntConverter::parse(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    // A lone "0" stays decimal; "0x" with nothing after it ends up as 0 at the next check.
    if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return 0;
    // The magnitude may reach 2^63 only for a negative number.
    const std::uint64_t limit = negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    std::uint64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return 0;
        // Tests for overflow before multiplying. After 922337203685477580, a positive number may
        // take the digit 7 but not 8, while a negative one may also take 8.
        if (magnitude > (limit - std::uint64_t(digit)) / std::uint64_t(base))
            return 0;
        magnitude = magnitude * std::uint64_t(base) + std::uint64_t(digit);
    }
    if (negative)
        return magnitude == std::uint64_t(INT64_MAX) + 1 ? INT64_MIN : -qint64(magnitude);
    return qint64(magnitude);
}

} // namespace zara
