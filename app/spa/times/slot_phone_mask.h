#pragma once

#include "auth/models/hide_phone_number_options.h"

#include <QString>

namespace zara::spa {

// The slot list's edition of the phone-masking rule: it masks whatever the rule's `enable` says.
// A number shorter than prefix - suffix is shown whole; otherwise the first `prefix` characters,
// "****", then the characters from position length + `suffix` to the end (-3 keeps the last
// three). Every index is clamped to the number, so no rule and no number fails.
QString maskSlotPhone(const QString &number, const HidePhoneNumberOptions &rule);

} // namespace zara::spa
