/*
 * Builds the exception's text from the locale's name, for example "Unsupported locale: fr_FR".
 */
#include "platform/localization/localizations_delegate.h"

namespace zara {

UnsupportedLocale::UnsupportedLocale(const QLocale &locale)
    : std::runtime_error("Unsupported locale: " + locale.name().toStdString())
{
}

LocalizationsDelegate::~LocalizationsDelegate() = default;

} // namespace zara
