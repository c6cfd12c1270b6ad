#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// How the rest of the program reads and writes the shared local store.
class GlobalRepository
{
public:
    virtual ~GlobalRepository() = default;

    virtual std::optional<QString> fCMToken() const = 0;
    virtual std::optional<int> splashIndex() const = 0;
    virtual QCoro::Task<> saveSplashIndex(int index) = 0;
};

} // namespace zara
