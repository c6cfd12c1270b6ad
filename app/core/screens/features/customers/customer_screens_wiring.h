#pragma once

class QObject;

namespace zara {

class ProviderScope;

// Registers the customer screens for the dashboard's launchers over the signed-in scope: the
// feature's state machines and repository, the ticket option lists, the shell's customer port,
// and the signed-in user's rights and phone masking read at each use. The registration ends
// with owner.
class CustomerScreensWiring final
{
public:
    static void install(ProviderScope *scope, QObject *owner);
};

} // namespace zara
