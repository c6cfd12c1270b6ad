#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// The shared local store of process-wide values: the key-value box "GlobalCache" with the push
// registration token ("fCMToken", written by nothing in this desktop system) and the index of the
// splash picture for the next start ("splashIndex"). Every operation but initialize() requires
// the box to be open.
class CoreLocalService
{
public:
    CoreLocalService(QString boxName, QString fCMTokenKey, QString splashIndexKey)
        : boxName(std::move(boxName))
        , fCMTokenKey(std::move(fCMTokenKey))
        , splashIndexKey(std::move(splashIndexKey))
    {
    }
    virtual ~CoreLocalService() = default;

    const QString boxName;
    const QString fCMTokenKey;
    const QString splashIndexKey;

    // Finds the Documents folder, points the box store at it and opens the box.
    virtual QCoro::Task<> initialize() = 0;

    // The stored value or no value; a value of another type throws BoxTypeError.
    virtual std::optional<QString> fCMToken() const = 0;
    virtual std::optional<int> splashIndex() const = 0;

    // Completes when the box has written the index.
    virtual QCoro::Task<> saveSplashIndex(int index) = 0;
};

} // namespace zara
