#pragma once

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zara {

// A pull reader over JSON text (RFC 8259) that lets records be read straight from the text,
// without building a JSON tree first. Strict: malformed text (bad syntax, invalid UTF-8, a lone
// surrogate, control characters in strings, trailing garbage, nesting deeper than 512) raises
// RecordReadError naming the byte offset. The text must outlive the reader.
class JsonTextReader
{
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    struct Number
    {
        enum class Type { Integer, Unsigned, Real } type = Type::Integer;
        std::int64_t integer = 0;
        std::uint64_t unsignedValue = 0;
        double real = 0;
        std::string_view text; // as written, for messages
    };

    explicit JsonTextReader(std::string_view text);

    // The kind of the next value; white space before it is skipped.
    Kind peek();

    void readNull();
    bool readBoolean();
    Number readNumber();
    QString readString();

    // Objects: beginObject(), then nextMember(key) until it answers false; after a true answer
    // the member's value must be read or skipped. The key view lives until the next call.
    void beginObject();
    bool nextMember(std::string_view &key);

    // Arrays: beginArray(), then nextElement() until it answers false, reading one value each.
    void beginArray();
    bool nextElement();

    // The next value as a JSON tree, numbers typed as nlohmann's parser types them.
    nlohmann::json readAny();
    void skipValue();

    // Only white space may remain.
    void finish();

    // A short description of the next value ("string \"abc\"", "object") for kind errors.
    std::string describeNext();

    [[noreturn]] void fail(const std::string &reason) const;

private:
    void skipSpace();
    void expect(char c);
    void enter();
    void decodeStringTo(std::u16string &out);
    std::string_view readKey();

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    int m_depth = 0;
    bool m_firstInContainer = false;
    std::u16string m_scratch16;
    std::string m_keyScratch;
};

const char *kindName(JsonTextReader::Kind kind);

} // namespace zara
