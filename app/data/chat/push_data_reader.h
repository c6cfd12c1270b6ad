#pragma once

#include "data/record/record_read_error.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace zara {

// Reads the fields of push-message data, a map whose values are normally all texts. Integers
// and flags come from the values' text forms and never fail; texts must be texts. A null value
// counts as absent. Failures raise RecordReadError naming the key.
class PushDataReader final
{
public:
    // Throws RecordReadError when `data` is not an object.
    explicit PushDataReader(const nlohmann::json &data);

    // The value under `key`, or nullptr when absent or null.
    const nlohmann::json *find(const char *key) const;

    qint64 integer(const char *key, qint64 fallback) const;
    std::optional<qint64> optionalInteger(const char *key) const;
    // True only when the text form is exactly "true".
    bool exactTrue(const char *key) const;
    // True when the text form, in lower case, is "true" or "1".
    bool looseTrue(const char *key) const;
    QString text(const char *key) const;
    std::optional<QString> optionalText(const char *key) const;

    // An object given either as a JSON text or as a map, or none when absent; throws
    // RecordReadError (without the key in its path) for anything else.
    std::optional<nlohmann::json> objectFromTextOrMap(const char *key) const;

    // A nested record given as a JSON text or a map, read by `read` (normally the record's
    // fromJson); none when absent. A failure names `key` in its path.
    template <typename Read>
    auto nested(const char *key, Read read) const -> std::optional<decltype(read(nlohmann::json()))>
    {
        try {
            if (auto object = objectFromTextOrMap(key))
                return read(*object);
            return std::nullopt;
        } catch (const RecordReadError &error) {
            throw error.within(key);
        }
    }

private:
    const nlohmann::json &m_data;
};

} // namespace zara
