#pragma once

#include "data/local/global_repository.h"

#include <memory>

namespace zara {

class CoreLocalService;

// Passes every operation straight to the shared local store, results unchanged.
class GlobalRepositoryImp final : public GlobalRepository
{
public:
    explicit GlobalRepositoryImp(std::shared_ptr<CoreLocalService> localService);

    std::optional<QString> fCMToken() const override;
    std::optional<int> splashIndex() const override;
    QCoro::Task<> saveSplashIndex(int index) override;

    CoreLocalService &localService() const { return *m_localService; }

private:
    std::shared_ptr<CoreLocalService> m_localService;
};

} // namespace zara
