#pragma once

#include <QString>

namespace zara {

// How a login was started: typed or picked from the saved accounts, or after provisioning.
enum class AuthenticationTypeEnum { account, provisionCode };

// The login form's mode: typing the credentials, or picking a saved account.
enum class LoginTypeEnum { manual, selectAccount };

} // namespace zara
