/*
 * Picks the text table by asking KitTexts whether context is in Vietnamese.
 */
#include "customers/screens/customer_screen_texts.h"

#include "ui/l10n/kit_texts.h"

namespace zara::customers {

const CustomerTexts &customerTexts(const QObject *context)
{
    return CustomerTexts::of(KitTexts::vietnamese(context));
}

} // namespace zara::customers
