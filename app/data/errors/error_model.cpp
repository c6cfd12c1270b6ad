/*
 * Checks the JSON kind before converting, so a numeric or null code cannot throw.
 */
#include "data/errors/error_model.h"

namespace zara {

QString ErrorCodeConverter::fromJson(const nlohmann::json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromLatin1(ErrorModel::kDefaultCode);
}

} // namespace zara
