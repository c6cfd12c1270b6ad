#pragma once

// Table rows for the chat record tests: a JSON text read as a record by both readers (from a JSON
// tree and straight from the text), which must agree with each other and with the row.
#include "data/record/record.h"
#include "data/record/record_text.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace zara::chatting::test {

struct ReadRow
{
    std::string name;
    std::string text;
    // Empty when the row holds, else what went wrong.
    std::function<std::string(const std::string &)> run;
};

template <typename R>
ReadRow reads(std::string name, std::string text, std::function<bool(const R &)> expect)
{
    return {std::move(name), std::move(text), [expect](const std::string &text) -> std::string {
                R fromTree;
                R fromText;
                try {
                    fromTree = zara::fromJson<R>(nlohmann::json::parse(text));
                } catch (const RecordReadError &error) {
                    return std::string("tree reader failed: ") + error.what();
                }
                try {
                    fromText = zara::fromJsonText<R>(text);
                } catch (const RecordReadError &error) {
                    return std::string("text reader failed: ") + error.what();
                }
                if (!(fromTree == fromText))
                    return "readers differ: " + toText(fromTree).toStdString() + " / " +
                           toText(fromText).toStdString();
                if (!expect(fromTree))
                    return "unexpected record: " + toText(fromTree).toStdString();
                return {};
            }};
}

template <typename R> ReadRow fails(std::string name, std::string text)
{
    return {std::move(name), std::move(text), [](const std::string &text) -> std::string {
                std::string problems;
                try {
                    const R r = zara::fromJson<R>(nlohmann::json::parse(text));
                    problems += "tree reader gave " + toText(r).toStdString() + "; ";
                } catch (const RecordReadError &) {
                }
                try {
                    const R r = zara::fromJsonText<R>(text);
                    problems += "text reader gave " + toText(r).toStdString();
                } catch (const RecordReadError &) {
                }
                return problems;
            }};
}

} // namespace zara::chatting::test
