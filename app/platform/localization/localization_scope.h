#pragma once

#include "platform/localization/localizations_delegate.h"

#include <QLocale>
#include <QObject>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace zara {

using LocalizationsDelegates = std::vector<std::shared_ptr<LocalizationsDelegate>>;

// The text tables of one part of the screen tree: a locale and the delegates installed there.
// It lives as a child of the widget it serves; widgets below find it through of<T>(). Tables
// are loaded on first lookup, for delegates that support the locale, and kept.
class LocalizationScope final : public QObject
{
    Q_OBJECT
public:
    // Installs a scope on host (replacing one installed there before) and returns it.
    static LocalizationScope *install(QObject *host, const QLocale &locale,
                                      LocalizationsDelegates delegates);

    const QLocale &locale() const { return m_locale; }
    const LocalizationsDelegates &delegates() const { return m_delegates; }

    // The nearest scope at or above context, or nullptr.
    static LocalizationScope *nearest(const QObject *context);

    // The scope that serves a context with no scope above it, such as a page made before it is
    // placed in the window: the application's own, in the user's language. Cleared when that
    // scope goes.
    static void setFallback(LocalizationScope *scope);

    // The table of type T for context: from the nearest scope that has a delegate for T and
    // supports its locale, else from the fallback scope; nullptr when there is none.
    template <typename T> static std::shared_ptr<T> of(const QObject *context)
    {
        return std::static_pointer_cast<T>(lookup(context, std::type_index(typeid(T))));
    }

private:
    LocalizationScope(QObject *host, const QLocale &locale, LocalizationsDelegates delegates);
    static std::shared_ptr<void> lookup(const QObject *context, std::type_index type);
    std::shared_ptr<void> table(std::type_index type);

    QLocale m_locale;
    LocalizationsDelegates m_delegates;
    std::map<std::type_index, std::shared_ptr<void>> m_tables;
};

} // namespace zara
