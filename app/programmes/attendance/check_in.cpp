/*
 * Tells check-outs from check-ins by the action id: the text " 3 " counts after trimming, while
 * the floating-point number 3.0 does not.
 */
#include "programmes/attendance/check_in.h"

namespace zara::programmes {

bool isCheckOut(const CheckIn &checkIn)
{
    const nlohmann::json &id = checkIn.action.id;
    if (id.is_number_integer())
        return id.get<qint64>() == 3;
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>()).trimmed() == QLatin1String("3");
    return false;
}

} // namespace zara::programmes
