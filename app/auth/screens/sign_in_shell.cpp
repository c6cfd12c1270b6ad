#include "auth/screens/sign_in_shell.h"

#include "auth/screens/sign_in_preloads.h"
#include "data/errors/network_exception.h"

namespace zara {

SignInShell::~SignInShell() = default;

bool SignInPreloads::sessionExpired() const
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        return network.type() == NetworkExceptionType::expiredToken;
    } catch (...) {
        return false;
    }
}

} // namespace zara
