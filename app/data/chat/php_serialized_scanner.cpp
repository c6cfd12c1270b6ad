#include "data/chat/php_serialized_scanner.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace zara {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the line break starting at i (LF, CR, U+2028, U+2029 in UTF-8), or 0.
std::size_t lineBreakAt(std::string_view s, std::size_t i)
{
    if (s[i] == '\n' || s[i] == '\r')
        return 1;
    if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2 &&
        static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) == 0xA8 ||
         static_cast<unsigned char>(s[i + 2]) == 0xA9))
        return 3;
    return 0;
}

// Where the next `";` and the next line break start at or after a position (npos when none).
// The positions asked for only grow during a scan, so each search resumes where the previous
// one stopped: every string token is checked without rescanning the text, however many
// unterminated string headers it holds.
class Lookahead
{
public:
    explicit Lookahead(std::string_view s)
        : m_text(s)
    {
    }

    std::size_t quoteSemicolon(std::size_t from)
    {
        return next(from, m_quote, [this](std::size_t i) {
            return m_text[i] == '"' && i + 1 < m_text.size() && m_text[i + 1] == ';';
        });
    }
    std::size_t lineBreak(std::size_t from)
    {
        return next(from, m_break, [this](std::size_t i) { return lineBreakAt(m_text, i) > 0; });
    }

private:
    // No match lies in [from of the last search, found); found is npos when none follows.
    struct Cursor
    {
        std::size_t found = 0;
        bool valid = false;
    };

    template <typename Pred> std::size_t next(std::size_t from, Cursor &c, Pred at)
    {
        if (c.valid && (c.found == npos || c.found >= from))
            return c.found;
        std::size_t i = from;
        while (i < m_text.size() && !at(i))
            ++i;
        c = {i < m_text.size() ? i : npos, true};
        return c.found;
    }

    std::string_view m_text;
    Cursor m_quote;
    Cursor m_break;
};

std::size_t skipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

std::int64_t parseDigits(std::string_view digits)
{
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (value > (max - d) / 10)
            throw std::out_of_range("Invalid number in serialised text: " +
                                    std::string(digits.substr(0, 40)));
        value = value * 10 + d;
    }
    return static_cast<std::int64_t>(value);
}

struct Token
{
    enum Kind { String, Integer, Null } kind;
    nlohmann::json value;
    std::size_t end; // first position after the token
};

// The token that starts exactly at i, if any.
std::optional<Token> tokenAt(std::string_view s, std::size_t i, Lookahead &ahead, bool readNulls)
{
    const std::size_t n = s.size();
    if (i + 1 >= n)
        return std::nullopt;
    const char c = s[i];
    if (c == 's' && s[i + 1] == ':') {
        const std::size_t digitsEnd = skipDigits(s, i + 2);
        if (digitsEnd == i + 2 || digitsEnd + 1 >= n || s[digitsEnd] != ':' ||
            s[digitsEnd + 1] != '"')
            return std::nullopt;
        const std::size_t valueStart = digitsEnd + 2;
        const std::size_t valueEnd = ahead.quoteSemicolon(valueStart);
        if (valueEnd == npos || ahead.lineBreak(valueStart) < valueEnd)
            return std::nullopt;
        return Token{Token::String, std::string(s.substr(valueStart, valueEnd - valueStart)),
                     valueEnd + 2};
    }
    if (c == 'i' && s[i + 1] == ':') {
        const std::size_t digitsEnd = skipDigits(s, i + 2);
        if (digitsEnd == i + 2 || digitsEnd >= n || s[digitsEnd] != ';')
            return std::nullopt;
        return Token{Token::Integer, parseDigits(s.substr(i + 2, digitsEnd - i - 2)),
                     digitsEnd + 1};
    }
    if (readNulls && c == 'N' && s[i + 1] == ';')
        return Token{Token::Null, nullptr, i + 2};
    return std::nullopt;
}

// The pairs in first-seen order, with an index so that a text of many keys stays linear.
class PairBuilder
{
public:
    void store(std::string key, nlohmann::json value)
    {
        auto [it, inserted] = m_index.try_emplace(key, m_pairs.size());
        if (inserted)
            m_pairs.emplace_back(std::move(key), std::move(value));
        else
            m_pairs[it->second].second = std::move(value);
    }
    PhpSerializedScanner::Pairs take() { return std::move(m_pairs); }

private:
    PhpSerializedScanner::Pairs m_pairs;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace

PhpSerializedScanner::Pairs PhpSerializedScanner::scan(std::string_view text, NullTokens nulls)
{
    PairBuilder pairs;
    Lookahead ahead(text);
    std::optional<std::string> pendingKey;
    std::size_t i = 0;
    while (i < text.size()) {
        auto token = tokenAt(text, i, ahead, nulls == NullTokens::Read);
        if (!token) {
            ++i;
            continue;
        }
        i = token->end;
        switch (token->kind) {
        case Token::String:
            if (pendingKey) {
                pairs.store(std::move(*pendingKey), std::move(token->value));
                pendingKey.reset();
            } else {
                pendingKey = token->value.get<std::string>();
            }
            break;
        case Token::Integer:
            if (pendingKey) {
                pairs.store(std::move(*pendingKey), std::move(token->value));
                pendingKey.reset();
            }
            break;
        case Token::Null:
            if (pendingKey)
                pairs.store(std::move(*pendingKey), nullptr);
            pendingKey.reset();
            break;
        }
    }
    return pairs.take();
}

nlohmann::json PhpSerializedScanner::toObject(const Pairs &pairs)
{
    auto object = nlohmann::json::object();
    for (const auto &[key, value] : pairs)
        object[key] = value;
    return object;
}

} // namespace zara
