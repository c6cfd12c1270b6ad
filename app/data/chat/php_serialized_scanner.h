#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zara {

// Reads key-value pairs out of PHP's serialisation format as the backend embeds it in live
// events (transfer details of campaigns, call details). It is a token scanner, not a
// deserialiser: it never rebuilds arrays or objects, never follows declared lengths and never
// recurses, so hostile input (deep nesting, huge declared lengths, unterminated strings) costs
// one linear pass and cannot exhaust the stack.
//
// Tokens are found leftmost first, each search resuming after the previous token:
//   s:<digits>:"<value>";   a string; the value is the shortest run without a line break that is
//                           followed by `";` (the declared length is ignored)
//   i:<digits>;             an unsigned integer
//   N;                      a null, recognised only with NullTokens::Read
// Everything else is skipped. A string with no key pending becomes the pending key; the next
// string or integer (or null, when read) is stored under it. A repeated key keeps its first
// position and takes the new value; a key pending at the end is dropped.
class PhpSerializedScanner final
{
public:
    enum class NullTokens { Skip, Read };
    using Pairs = std::vector<std::pair<std::string, nlohmann::json>>;

    // Throws std::out_of_range when an integer token does not fit a signed 64-bit integer.
    static Pairs scan(std::string_view text, NullTokens nulls = NullTokens::Skip);

    // The pairs as a JSON object (texts, integers or nulls as values).
    static nlohmann::json toObject(const Pairs &pairs);
};

} // namespace zara
