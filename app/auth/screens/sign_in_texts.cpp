/*
 * Chooses between a pair's two languages by asking the kit's texts which one applies at the
 * context object.
 */
#include "auth/screens/sign_in_texts.h"

#include "ui/l10n/kit_texts.h"

namespace zara {

bool SignInTexts::vietnamese(const QObject *context)
{
    return KitTexts::vietnamese(context);
}

QString SignInTexts::pick(const QObject *context, SignInText text)
{
    return QString::fromUtf8(vietnamese(context) ? text.vi : text.en);
}

} // namespace zara
