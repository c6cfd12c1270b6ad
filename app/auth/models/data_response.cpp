/*
 * Converts the "data" value of provisioning answers to text, strictly or from any JSON type.
 */
#include "auth/models/data_response.h"

namespace zara {

QString DataConverters::text(const nlohmann::json &value)
{
    QString out;
    detail::readInto(value, out);
    return out;
}

QString DataConverters::anyAsText(const nlohmann::json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // The number 12 becomes "12".
    return QString::fromStdString(value.dump());
}

} // namespace zara
