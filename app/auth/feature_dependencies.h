#pragma once

#include "data/common/api_base_url.h"

#include <functional>
#include <memory>

namespace zara {

class ConnectivityChecker;
class HttpClient;
class Preferences;
class StateStorage;

// What a feature module's repositories and state machines are made with; each is asked for when
// an entry first makes its object, never earlier.
struct FeatureDependencies
{
    std::function<std::shared_ptr<HttpClient>()> http;
    ApiBaseUrl::ServerAddressSource serverAddress;
    std::function<std::shared_ptr<ConnectivityChecker>()> connectivity;
    std::function<Preferences &()> preferences;
    // Where the persisting state machines keep their state.
    std::function<std::shared_ptr<StateStorage>()> storage;

    // The program's: the shared HTTP client, the signed-in session's server address as it is at
    // each request, the connectivity checker (none counts as offline), the preferences and the
    // shared state storage, all looked up when asked for.
    static FeatureDependencies fromServices();
};

} // namespace zara
