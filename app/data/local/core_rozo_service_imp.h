#pragma once

#include "data/local/core_local_service.h"

#include <memory>

namespace zara {

class Box;
class BoxStore;

// The shared local store over the process-wide box store, its box in the user's Documents folder.
class CoreRozoServiceImp final : public CoreLocalService
{
public:
    explicit CoreRozoServiceImp(BoxStore &store);

    QCoro::Task<> initialize() override;
    std::optional<QString> fCMToken() const override;
    std::optional<int> splashIndex() const override;
    QCoro::Task<> saveSplashIndex(int index) override;

private:
    Box &box() const;

    BoxStore &m_store;
    std::shared_ptr<Box> m_box;
};

} // namespace zara
