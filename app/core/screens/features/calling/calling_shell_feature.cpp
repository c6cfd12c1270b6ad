#include "core/screens/features/calling/calling_shell_feature.h"

#include "calling/calling_module.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/session/call_session_bloc.h"
#include "core/controllers/logout_resets.h"
#include "core/screens/features/calling/call_feature_screens.h"
#include "core/screens/features/calling/calling_shell_bridge.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"

namespace zara {

ShellFeature callingShellFeature()
{
    ShellFeature feature;
    feature.module = calling::CallingModule::instance();
    feature.initEnv = [] {
        // The phone book is emptied and its stored copy deleted, also when no screen made it yet.
        LogoutResets::global().define(QStringLiteral("ContactsBloc"), [](ProviderScope &scope) {
            if (scope.isCreated<calling::ContactsBloc>())
                scope.read<calling::ContactsBloc>()->add(calling::ResetContactsEvent{});
            if (auto *storage = StateStorage::global())
                storage->remove(QStringLiteral("ContactsBloc"));
        });
        // The call history is emptied and its stored copy deleted, also when no screen made it yet.
        LogoutResets::global().define(QStringLiteral("MyCallsBloc"), [](ProviderScope &scope) {
            if (scope.isCreated<calling::MyCallsBloc>())
                scope.read<calling::MyCallsBloc>()->add(calling::ResetMyCallsEvent{});
            if (auto *storage = StateStorage::global())
                storage->remove(QStringLiteral("MyCallsBloc"));
        });
        // The call session forgets the party of the last call.
        LogoutResets::global().define(QStringLiteral("CallSessionBloc"), [](ProviderScope &scope) {
            scope.read<calling::CallSessionBloc>()->add(
                calling::CallSessionPartyCleared{true, true});
        });
        CallingShellBridge::registerScreens();
    };
    feature.install = [](App *app) {
        WebSocketCallPaths::install(app);
        CallFeatureScreens::install(app);
    };
    return feature;
}

} // namespace zara
