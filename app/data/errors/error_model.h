#pragma once

#include "data/record/record.h"

#include <QString>
#include <optional>

namespace zara {

// Reads the error code leniently: only a JSON text is taken; any other kind gives the default.
struct ErrorCodeConverter
{
    static QString fromJson(const nlohmann::json &value);
    static nlohmann::json toJson(const QString &code) { return code.toStdString(); }
};

// The error body of a rejected request: {code, message}. A code that is missing or not a text
// reads as "SOMETHING WENT WRONG"; a message must be a text when present.
struct ErrorModel
{
    static constexpr const char *kDefaultCode = "SOMETHING WENT WRONG";

    QString code = QString::fromLatin1(kDefaultCode);
    std::optional<QString> message;

    static constexpr auto fields()
    {
        return recordTable("ErrorModel",
                           ZARA_FIELD(ErrorModel, code, "code").convertedBy<ErrorCodeConverter>(),
                           ZARA_FIELD(ErrorModel, message, "message"));
    }
};

} // namespace zara
