#pragma once

#include <QString>

namespace zara {

// Replaces credentials in a text meant for a log (Authorization values, bearer and basic
// credentials, tokens, passwords, secrets and keys written as name/value pairs) by "***".
QString redactSecrets(const QString &text);

} // namespace zara
