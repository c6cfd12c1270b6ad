/*
 * Reads single JSON values from the text reader into C++ scalars, strings and JSON trees. Each
 * typed reader peeks at the kind first and consumes the value only when it fits. Failures start
 * with an empty path, which the callers in record_text.h fill in level by level.
 */
#include "data/record/record_text.h"

#include <cmath>

namespace zara::detail {

void throwTextKind(const char *expected, JsonTextReader &reader)
{
    throw RecordReadError({},
                          std::string("expected ") + expected + ", got " + reader.describeNext());
}

qint64 readTextInteger(JsonTextReader &reader, qint64 min, qint64 max)
{
    if (reader.peek() != JsonTextReader::Kind::Number)
        throwTextKind("a number", reader);
    const auto number = reader.readNumber();
    const auto outOfRange = [&]() {
        throw RecordReadError({}, "number " + std::string(number.text) + " is out of range");
    };
    // A value above INT64_MAX has to be stopped before the cast to qint64, which would turn it
    // negative and might slip past the final range test.
    qint64 value = 0;
    switch (number.type) {
    case JsonTextReader::Number::Type::Unsigned:
        if (number.unsignedValue > std::uint64_t(max))
            outOfRange();
        value = qint64(number.unsignedValue);
        break;
    case JsonTextReader::Number::Type::Integer:
        value = number.integer;
        break;
    case JsonTextReader::Number::Type::Real: {
        const double truncated = std::trunc(number.real);
        // Fractions are cut toward zero, so 3.9 reads as 3. The upper bound is exclusive because
        // 2^63 itself does not fit, and the negated test also rejects NaN, which fails both
        // comparisons.
        if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
            outOfRange();
        value = qint64(truncated);
        break;
    }
    }
    // Narrower fields are checked here: 300 for a field with a maximum of 255 raises an error
    // instead of wrapping.
    if (value < min || value > max)
        outOfRange();
    return value;
}

void readText(JsonTextReader &reader, double &out)
{
    if (reader.peek() != JsonTextReader::Kind::Number)
        throwTextKind("a number", reader);
    const auto number = reader.readNumber();
    switch (number.type) {
    case JsonTextReader::Number::Type::Unsigned:
        out = double(number.unsignedValue);
        break;
    case JsonTextReader::Number::Type::Integer:
        out = double(number.integer);
        break;
    case JsonTextReader::Number::Type::Real:
        out = number.real;
        break;
    }
}

void readText(JsonTextReader &reader, bool &out)
{
    if (reader.peek() != JsonTextReader::Kind::Boolean)
        throwTextKind("true or false", reader);
    out = reader.readBoolean();
}

void readText(JsonTextReader &reader, QString &out)
{
    if (reader.peek() != JsonTextReader::Kind::String)
        throwTextKind("a string", reader);
    out = reader.readString();
}

void readText(JsonTextReader &reader, nlohmann::json &out)
{
    // Takes a value of any kind, null included, so there is no kind check.
    out = reader.readAny();
}

} // namespace zara::detail
