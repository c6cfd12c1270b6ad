#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace zara {

// Field converter for ids that the server sends either as numbers or as texts. A JSON integer
// gives itself; a text gives the integer it holds (white space around it ignored, an optional
// sign, then decimal digits or "0x"/"0X" and hexadecimal digits, within the signed 64-bit
// range), and 0 when it holds none; any other value (a real, a flag, an array, an object) gives 0.
struct StringToIntConverter
{
    static qint64 fromJson(const nlohmann::json &value);
    static nlohmann::json toJson(qint64 value) { return value; }

    // The integer a text holds, or 0.
    static qint64 parse(const QString &text);
};

} // namespace zara
