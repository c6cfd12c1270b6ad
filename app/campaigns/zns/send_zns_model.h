#pragma once

#include "data/record/record.h"

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// One ZNS template named in a send's answer.
struct ZnsData
{
    qint64 idTemplate = 0;
    QString name;
    QString code;
    QString sendType;
    QString content;

    static constexpr auto fields()
    {
        return recordTable("ZnsData", ZARA_FIELD(ZnsData, idTemplate, "id_template"),
                           ZARA_FIELD(ZnsData, name, "name"), ZARA_FIELD(ZnsData, code, "code"),
                           ZARA_FIELD(ZnsData, sendType, "send_type"),
                           ZARA_FIELD(ZnsData, content, "content"));
    }
};

// The answer of a ZNS send: success (true when the answer does not say) means the message went
// out; false is the server's refusal, which the screens report as the sending limit.
struct SendZnsModel
{
    bool success = true;
    QList<nlohmann::json> errors;
    QList<ZnsData> data;

    static constexpr auto fields()
    {
        return recordTable("SendZnsModel", ZARA_FIELD(SendZnsModel, success, "success"),
                           ZARA_FIELD(SendZnsModel, errors, "errors"),
                           ZARA_FIELD(SendZnsModel, data, "data"));
    }
};

} // namespace zara::campaigns
