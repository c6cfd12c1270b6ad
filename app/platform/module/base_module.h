#pragma once

#include "platform/localization/localizations_delegate.h"
#include "platform/provider_scope.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zara {

// How a feature package presents itself to the application: it registers its long-lived
// services, offers its state machines and repositories to the screens (made lazily below the
// place the providers are installed), and offers its text table.
class BaseModule
{
public:
    virtual ~BaseModule();

    // A short name for logs and tests ("core", "auth", ...).
    virtual QString name() const = 0;
    // Registers the package's long-lived services in the service locator; completes when they
    // are ready.
    virtual QCoro::Task<> inject() = 0;
    virtual std::vector<Provider> blocProviders() const = 0;
    virtual std::vector<Provider> repositoryProviders() const = 0;
    virtual std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const = 0;
};

} // namespace zara
