#include "ui/l10n/kit_texts.h"

#include "ui/l10n/ui_kit_texts.h"

namespace zara {

bool KitTexts::vietnamese(const QObject *context)
{
    return ui::UiKitTexts::of(context)->id() == QLatin1String("vi-VN");
}

QString KitTexts::pick(const QObject *context, const QString &vi, const QString &en)
{
    return vietnamese(context) ? vi : en;
}

QString KitTexts::localeId(const QObject *context)
{
    return vietnamese(context) ? QStringLiteral("vi-VN") : QStringLiteral("en_US");
}

} // namespace zara
