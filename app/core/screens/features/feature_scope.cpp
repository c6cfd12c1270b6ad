/*
 * Falls through three sources, trying each only when the one before gave null; a scope around
 * context is found even without an application.
 */
#include "core/screens/features/feature_scope.h"

#include "core/screens/root/app.h"
#include "platform/provider_scope.h"

namespace zara {

ProviderScope *featureScopeOf(App *app, QWidget *context)
{
    if (ProviderScope *scope = context ? ProviderScope::of(context) : nullptr)
        return scope;
    if (ProviderScope *scope = app ? app->homeProviders() : nullptr)
        return scope;
    return app ? &app->providers() : nullptr;
}

} // namespace zara
