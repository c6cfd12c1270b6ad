// The pull reader over JSON text against nlohmann's tree parser: both accept the same texts
// (up to the pull reader's nesting limit) and read the same values, number types included;
// walking the text with the typed calls gives the same tree as readAny.
#include "data/record/json_text_reader.h"
#include "data/record/record_read_error.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace {

using zara::JsonTextReader;

constexpr int kReaderDepthLimit = 512;

int depthOf(const nlohmann::json &value)
{
    int deepest = 0;
    if (value.is_structured()) {
        for (const auto &child : value)
            deepest = std::max(deepest, depthOf(child));
        return deepest + 1;
    }
    return 0;
}

nlohmann::json numberAsJson(const JsonTextReader::Number &n)
{
    switch (n.type) {
    case JsonTextReader::Number::Type::Integer:
        return n.integer;
    case JsonTextReader::Number::Type::Unsigned:
        return n.unsignedValue;
    case JsonTextReader::Number::Type::Real:
        return n.real;
    }
    return nullptr;
}

// Builds the tree with the typed calls only.
nlohmann::json walk(JsonTextReader &reader)
{
    switch (reader.peek()) {
    case JsonTextReader::Kind::Null:
        reader.readNull();
        return nullptr;
    case JsonTextReader::Kind::Boolean:
        return reader.readBoolean();
    case JsonTextReader::Kind::Number:
        return numberAsJson(reader.readNumber());
    case JsonTextReader::Kind::String:
        return reader.readString().toStdString();
    case JsonTextReader::Kind::Array: {
        nlohmann::json array = nlohmann::json::array();
        reader.beginArray();
        while (reader.nextElement())
            array.push_back(walk(reader));
        return array;
    }
    case JsonTextReader::Kind::Object: {
        nlohmann::json object = nlohmann::json::object();
        reader.beginObject();
        std::string_view key;
        while (reader.nextMember(key)) {
            std::string name(key);
            object[name] = walk(reader);
        }
        return object;
    }
    }
    return nullptr;
}

// Texts as they read through QString (readString), which drops a leading U+FEFF as Qt's UTF-8
// conversion of the tree's texts does.
nlohmann::json throughQString(const nlohmann::json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toStdString();
    if (!value.is_structured())
        return value;
    nlohmann::json copy = value;
    for (auto &child : copy)
        child = throughQString(child);
    return copy;
}

bool same(const nlohmann::json &a, const nlohmann::json &b)
{
    // == alone treats 1 and 1.0 as equal; the text form also keeps the number types apart.
    return a == b && a.dump() == b.dump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // nlohmann skips a leading byte order mark; the pull reader reads what the server sends.
    if (text.starts_with("\xEF\xBB\xBF"))
        return 0;

    // nlohmann stops at a NUL byte as at the end of a C string; JSON allows none anywhere.
    const bool hasNul = text.find('\0') != std::string_view::npos;
    std::optional<nlohmann::json> tree;
    try {
        tree = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception &) {
    }

    std::optional<nlohmann::json> pulled;
    try {
        JsonTextReader reader(text);
        pulled = reader.readAny();
        reader.finish();
    } catch (const zara::RecordReadError &) {
        pulled.reset();
    }

    if (hasNul) {
        FUZZ_CHECK(!pulled, "the pull reader accepted a NUL byte");
        return 0;
    }
    if (tree && depthOf(*tree) > kReaderDepthLimit) {
        FUZZ_CHECK(!pulled, "the pull reader accepted nesting past its limit");
        return 0;
    }
    FUZZ_CHECK(tree.has_value() == pulled.has_value(), "the readers disagree on validity");
    if (!tree)
        return 0;
    FUZZ_CHECK(same(*tree, *pulled), "readAny differs from the tree parser");

    JsonTextReader reader(text);
    const nlohmann::json walked = walk(reader);
    reader.finish();
    FUZZ_CHECK(same(throughQString(*tree), walked), "the typed calls differ from the tree parser");
    return 0;
}
