#pragma once

#include "auth/models/hide_phone_number_options.h"

#include <QString>

namespace zara {

// The dashboard screens' edition of the phone-masking rule, for numbers of every length: with
// the rule enabled, the first `prefix` characters, "****", then the characters from position
// length + `suffix` to the end (0 keeps no tail, -n the last n); every index is clamped to the
// number, so no rule and no number fails. With the rule disabled the number unchanged.
QString maskPhoneNumber(const QString &number, const HidePhoneNumberOptions &rule);

} // namespace zara
