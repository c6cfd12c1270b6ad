/*
 * Classifies a stored preload failure by its exception type, and holds the shell interface's
 * destructor.
 */
#include "auth/screens/sign_in_shell.h"

#include "auth/screens/sign_in_preloads.h"
#include "data/errors/network_exception.h"
#include "data/errors/no_connection_exception.h"

namespace zara {

SignInShell::~SignInShell() = default;

bool SignInPreloads::serverUnreachable() const
{
    if (!error)
        return false;
    try {
        // An exception_ptr reveals its type only by being rethrown, and rethrowing a null one is
        // undefined, hence the test above.
        std::rethrow_exception(error);
    } catch (const NoConnectionException &) {
        return true;
    } catch (...) {
        return false;
    }
}

bool SignInPreloads::sessionExpired() const
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        // A network exception of another type answers false, like an unrelated exception.
        return network.type() == NetworkExceptionType::expiredToken;
    } catch (...) {
        return false;
    }
}

} // namespace zara
