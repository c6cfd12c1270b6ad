#pragma once

#include <qcoro/qcorotask.h>

namespace zara {

class ServiceLocator;

// The splash state machine's access to the stored splash index, through the GlobalRepository of
// the service locator.
class SplashApi
{
public:
    explicit SplashApi(ServiceLocator &locator);
    virtual ~SplashApi() = default;

    // The stored index, or 0 when none is stored; throws when the stored value cannot be read.
    virtual int getSplashIndex();
    // Completes when the index is written.
    virtual QCoro::Task<> saveSplashIndex(int index);

private:
    ServiceLocator &m_locator;
};

} // namespace zara
