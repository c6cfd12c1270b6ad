#pragma once

#include <QString>

namespace zara {

// Replaces credentials in a text meant for a log (Authorization values, bearer and basic
// credentials, tokens, passwords, secrets and keys written as name/value pairs, the password in
// an address's user information) by "***", in plain text, JSON, escaped JSON and
// percent-encoded forms alike.
QString redactSecrets(const QString &text);

} // namespace zara
