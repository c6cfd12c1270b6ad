/*
 * Keeps two process-wide values in one box that initialize() opens and the object then holds.
 * Reads and writes reach the box through box(), which throws while it is not open. The reads test
 * the JSON type before converting, so an absent or null entry gives no value while a mistyped one
 * throws.
 */
#include "data/local/core_rozo_service_imp.h"

#include "platform/store/box.h"
#include "platform/store/box_error.h"
#include "platform/store/box_store.h"

#include <limits>

namespace zara {

CoreRozoServiceImp::CoreRozoServiceImp(BoxStore &store)
    : CoreLocalService(QStringLiteral("GlobalCache"), QStringLiteral("fCMToken"),
                       QStringLiteral("splashIndex"))
    , m_store(store)
{
}

QCoro::Task<> CoreRozoServiceImp::initialize()
{
    m_store.setFolder(BoxStore::documentsFolder());
    m_box = co_await m_store.openBox(boxName);
}

Box &CoreRozoServiceImp::box() const
{
    // The pointer stays set after a box is closed, so a null test alone would not catch that case.
    if (!m_box || !m_box->isOpen())
        throw BoxError("Box " + boxName.toStdString() + " is not open");
    return *m_box;
}

std::optional<QString> CoreRozoServiceImp::fCMToken() const
{
    const nlohmann::json *value = box().get(fCMTokenKey);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw BoxTypeError("\"fCMToken\" holds a value that is not a text");
    return QString::fromStdString(value->get<std::string>());
}

std::optional<int> CoreRozoServiceImp::splashIndex() const
{
    const nlohmann::json *value = box().get(splashIndexKey);
    if (!value || value->is_null())
        return std::nullopt;
    // A number stored as floating point fails here even when it is whole: 3 passes, 3.0 throws.
    if (!value->is_number_integer())
        throw BoxTypeError("\"splashIndex\" holds a value that is not an integer");
    // Read at 64 bits so that the range check sees the full number: 2147483648 throws here, where
    // a direct read as int would change it silently.
    const auto index = value->get<std::int64_t>();
    if (index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max())
        throw BoxTypeError("\"splashIndex\" is out of range");
    return int(index);
}

QCoro::Task<> CoreRozoServiceImp::saveSplashIndex(int index)
{
    co_await box().put(splashIndexKey, index);
}

} // namespace zara
