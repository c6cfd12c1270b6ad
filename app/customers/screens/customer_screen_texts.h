#pragma once

#include "customers/localization/customer_texts.h"

class QObject;

namespace zara::customers {

// The customer text table in the language of the screen tree at context.
const CustomerTexts &customerTexts(const QObject *context);

} // namespace zara::customers
