#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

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
