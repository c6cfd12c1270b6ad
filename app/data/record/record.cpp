/*
 * Holds the parts of record reading, hashing and text output that do not depend on the record
 * type, so that the templates in the header can share them. Reading checks the JSON kind and range
 * and throws RecordReadError without a path; the readers that called it add the key or index as
 * the error passes through them. Hashes are folded together with combine() and are built so that
 * equal values hash alike. The appendText() overloads append to the caller's string, the JSON one
 * calling itself for nested values.
 */
#include "data/record/record.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace zara::detail {

// Scalars are shown with their value, cut to 40 bytes, as in: expected a number, got string "abc".
// For null, arrays and objects the type name alone is given, which keeps large bodies out of the
// message.
void throwKind(const char *expected, const nlohmann::json &got)
{
    std::string reason = std::string("expected ") + expected + ", got " + got.type_name();
    if (got.is_primitive() && !got.is_null()) {
        std::string shown = got.dump();
        if (shown.size() > 40)
            shown = shown.substr(0, 40) + "...";
        reason += " " + shown;
    }
    throw RecordReadError({}, std::move(reason));
}

void throwMissing(std::string_view key)
{
    throw RecordReadError(std::string(key), "missing or null, but required");
}

// Brings any JSON number to a qint64 and then applies the limits of the target type, which
// readInto() passes in. For a quint8 field, 255.9 is truncated to 255 and accepted, while 256 is
// refused.
qint64 readInteger(const nlohmann::json &json, qint64 min, qint64 max)
{
    qint64 value = 0;
    // Must come before the next test, because nlohmann's is_number_integer() is true for unsigned
    // numbers as well. Comparing as unsigned first means that a value above INT64_MAX is refused
    // before the cast could turn it negative.
    if (json.is_number_unsigned()) {
        const auto u = json.get<std::uint64_t>();
        if (u > std::uint64_t(max))
            throw RecordReadError({}, "integer " + json.dump() + " is out of range");
        value = qint64(u);
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
    } else if (json.is_number_float()) {
        // Reals are truncated toward zero; the limits are exact powers of two as doubles.
        const double truncated = std::trunc(json.get<double>());
        // The upper limit is exclusive because 2^63 is a double but does not fit qint64. The
        // condition is written as a negated whole so that NaN, for which every comparison is
        // false, is refused as well.
        if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
            throw RecordReadError({}, "number " + json.dump() + " is out of range");
        value = qint64(truncated);
    } else {
        throwKind("a number", json);
    }
    if (value < min || value > max)
        throw RecordReadError({}, "integer " + json.dump() + " is out of range");
    return value;
}

// Accepts integers too; those beyond 2^53 in size may be rounded to the nearest double.
void readInto(const nlohmann::json &json, double &out)
{
    if (!json.is_number())
        throwKind("a number", json);
    out = json.get<double>();
}

// Strictly a JSON boolean: 0, 1 and "true" are refused.
void readInto(const nlohmann::json &json, bool &out)
{
    if (!json.is_boolean())
        throwKind("true or false", json);
    out = json.get<bool>();
}

void readInto(const nlohmann::json &json, QString &out)
{
    if (!json.is_string())
        throwKind("a string", json);
    const auto &text = json.get_ref<const std::string &>();
    // The length is passed along, so a null character inside the text does not cut it short.
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Depends on the order of its arguments and of successive calls, so lists with the same elements
// in another order generally hash differently.
std::size_t combine(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashName(const char *name)
{
    // The view makes the hash cover the characters; hashing the const char pointer itself would
    // cover the address.
    return std::hash<std::string_view>{}(std::string_view(name));
}

std::size_t hashValue(double value)
{
    // 0.0 and -0.0 are equal, so they must hash alike.
    return std::hash<double>{}(value == 0.0 ? 0.0 : value);
}

std::size_t hashValue(bool value)
{
    return value ? 0x51ed27 : 0x2c1b3c;
}

std::size_t hashValue(const QString &value)
{
    return qHash(value);
}

// Must agree with nlohmann's ==, since records holding JSON values are compared with it. The small
// numbers given to combine() mark the kind, so that for example an empty array and an empty object
// start from different seeds.
std::size_t hashJson(const nlohmann::json &json)
{
    using Type = nlohmann::json::value_t;
    switch (json.type()) {
    case Type::null:
    case Type::discarded:
        return 0x6e756c6c;
    case Type::boolean:
        return hashValue(json.get<bool>());
    case Type::number_integer:
    case Type::number_unsigned:
    case Type::number_float:
        // nlohmann compares numbers of different kinds by their value as a double (1 == 1.0),
        // so every number hashes through that double.
        return combine(3, hashValue(json.get<double>()));
    case Type::string:
        return combine(4, std::hash<std::string>{}(json.get_ref<const std::string &>()));
    case Type::array: {
        std::size_t seed = combine(5, json.size());
        for (const auto &element : json)
            seed = combine(seed, hashJson(element));
        return seed;
    }
    case Type::object: {
        std::size_t seed = combine(6, json.size());
        // nlohmann::json iterates its keys in sorted order, so objects built in a different order
        // of insertion hash alike.
        for (auto it = json.begin(); it != json.end(); ++it)
            seed = combine(combine(seed, std::hash<std::string>{}(it.key())), hashJson(it.value()));
        return seed;
    }
    case Type::binary: {
        // The subtype is not hashed: values that differ only in it collide, which a hash may do,
        // while equal ones still agree.
        std::size_t seed = 7;
        for (auto byte : json.get_binary())
            seed = combine(seed, byte);
        return seed;
    }
    }
    return 0;
}

// The shortest decimal text that reads back as the same number, laid out as ECMAScript lays out
// numbers (exponent form from 1e21 up and below 1e-6 in size); a whole number keeps ".0".
void appendText(QString &out, double value)
{
    // Not-a-number and the infinities have no exponent part to split, so they are answered before
    // the conversion.
    if (std::isnan(value)) {
        out += QLatin1String("NaN");
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? QLatin1String("-Infinity") : QLatin1String("Infinity");
        return;
    }
    if (value == 0.0) {
        // 0.0 and -0.0 compare equal, so the sign has to be taken from the sign bit.
        out += std::signbit(value) ? QLatin1String("-0.0") : QLatin1String("0.0");
        return;
    }
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // the conversion always fits.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, std::size_t(result.ptr - buffer));
    // "-d.ddde+XX": the digits without the point, and the decimal exponent.
    const auto e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    // Drops the sign and the point: "-1.25e+02" leaves the digits 125, with e at the end of the
    // substring.
    for (char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.')
            digits += c;
    int exponent = 0;
    const char *exponentText = scientific.data() + e + 1;
    // std::from_chars takes a leading minus but not a plus, so the plus is stepped over.
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, scientific.data() + scientific.size(), exponent);
    const int k = int(digits.size());
    const int n = exponent + 1; // the point sits after n digits
    std::string text = negative ? "-" : "";
    // Whole numbers: 1500 has the digits 15 and n = 4, so two zeros are added and it prints as
    // 1500.0. 1e20 has n = 21 and still lands here; 1e21 goes to the exponent form.
    if (k <= n && n <= 21) {
        text += digits + std::string(std::size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12.5 has the digits 125 and n = 2.
        text += digits.substr(0, std::size_t(n)) + "." + digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // Small fractions: 0.00015 has the digits 15 and n = -3, so three zeros follow the point.
        // 0.000001 has n = -5 and is the last power of ten written this way.
        text += "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        text += digits.substr(0, 1);
        // A single digit gets no point: 1e21 prints as 1e+21, and 0.00000015 as 1.5e-7.
        if (k > 1)
            text += "." + digits.substr(1);
        text += (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    }
    out += QLatin1String(text.data(), qsizetype(text.size()));
}

void appendText(QString &out, bool value)
{
    out += value ? QLatin1String("true") : QLatin1String("false");
}

void appendText(QString &out, const QString &value)
{
    out += value;
}

// A JSON value as the record text form prints values: texts unquoted, lists as [a, b], objects
// as {key: value}, integers as digits, reals as appendText(double), nothing as "null".
void appendText(QString &out, const nlohmann::json &value)
{
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::null:
    case Type::discarded:
        out += QLatin1String("null");
        return;
    case Type::boolean:
        appendText(out, value.get<bool>());
        return;
    case Type::number_integer:
        // Signed and unsigned numbers are fetched by their own type; read as signed, an unsigned
        // value above INT64_MAX would print as negative.
        out += QString::number(value.get<std::int64_t>());
        return;
    case Type::number_unsigned:
        out += QString::number(value.get<std::uint64_t>());
        return;
    case Type::number_float:
        appendText(out, value.get<double>());
        return;
    // Without quotes the text "null" prints the same as a JSON null, so this form is for people to
    // read and cannot be parsed back.
    case Type::string: {
        const auto &text = value.get_ref<const std::string &>();
        out += QString::fromUtf8(text.data(), qsizetype(text.size()));
        return;
    }
    case Type::array: {
        out += QLatin1Char('[');
        bool first = true;
        for (const auto &element : value) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            appendText(out, element);
        }
        out += QLatin1Char(']');
        return;
    }
    case Type::object: {
        out += QLatin1Char('{');
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            out += QString::fromStdString(it.key());
            out += QLatin1String(": ");
            // Nested values are printed in full. Masking is decided per record field, in
            // appendMember(), before a value gets here, so a secret inside a JSON value is hidden
            // only when the whole field is masked.
            appendText(out, it.value());
        }
        out += QLatin1Char('}');
        return;
    }
    case Type::binary:
        out += QString::fromStdString(value.dump());
        return;
    }
}

} // namespace zara::detail
