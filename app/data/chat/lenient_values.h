#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace zara {

// Conversions for the loosely typed values of live events and push-message data, where the
// backend sends numbers and flags either as JSON values or as texts. None of them throws.

// An integer given as a JSON integer or as a text: white space around it is ignored, then an
// optional sign, then decimal digits or "0x"/"0X" and hexadecimal digits, within the signed
// 64-bit range. Anything else (reals, flags, other texts, null, arrays, objects) gives 0.
std::int64_t intFromDynamic(const nlohmann::json &value);

// How a push-message value reads as text: a text is itself, a number its usual decimal form
// (a real keeps its fraction: 2.0 reads "2.0"), a flag "true" or "false", anything else its
// JSON text.
QString pushTextForm(const nlohmann::json &value);

// The whole decimal integer that a push-message value holds (optional sign, white space around
// it ignored), or none: empty texts, letters, fractions and values out of range give none.
std::optional<std::int64_t> pushWholeInt(const nlohmann::json &value);

// Base64 (RFC 4648) decoding that never fails: a text that does not decode gives empty bytes.
QByteArray decodeBase64OrEmpty(const QString &text);

} // namespace zara
