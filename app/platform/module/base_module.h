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
    // are ready. A package without services of its own keeps the default, which does nothing.
    virtual QCoro::Task<> inject();
    // The defaults offer nothing: no state machines, no repositories, no text table.
    virtual std::vector<Provider> blocProviders() const;
    virtual std::vector<Provider> repositoryProviders() const;
    virtual std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const;
};

} // namespace zara
