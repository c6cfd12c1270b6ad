/*
 * Finds text tables by walking up the parent chain from a context object. lookup asks the scope on
 * each ancestor through table, which loads a delegate's table on first use and keeps it in
 * m_tables; the fallback scope is asked last. A scope is recognised as a direct child of its host.
 */
#include "platform/localization/localization_scope.h"

#include <QPointer>

namespace zara {

namespace {

QPointer<LocalizationScope> &fallbackScope()
{
    static QPointer<LocalizationScope> scope;
    return scope;
}

} // namespace

LocalizationScope::LocalizationScope(QObject *host, const QLocale &locale,
                                     LocalizationsDelegates delegates)
    : QObject(host)
    , m_locale(locale)
    , m_delegates(std::move(delegates))
{
}

LocalizationScope *LocalizationScope::install(QObject *host, const QLocale &locale,
                                              LocalizationsDelegates delegates)
{
    // Deleted at once, so that findChild cannot return the old scope afterwards. Tables already
    // handed out live on through their shared_ptr.
    if (auto *old = host->findChild<LocalizationScope *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    return new LocalizationScope(host, locale, std::move(delegates));
}

LocalizationScope *LocalizationScope::nearest(const QObject *context)
{
    for (auto o = context; o; o = o->parent()) {
        if (auto *scope = o->findChild<LocalizationScope *>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
    }
    return nullptr;
}

void LocalizationScope::setFallback(LocalizationScope *scope)
{
    fallbackScope() = scope;
}

std::shared_ptr<void> LocalizationScope::table(std::type_index type)
{
    auto found = m_tables.find(type);
    if (found != m_tables.end())
        return found->second;
    for (const auto &delegate : m_delegates) {
        if (!delegate || delegate->type() != type)
            continue;
        // The first delegate of the type decides: later ones are not tried, and lookup moves on to
        // the next scope up.
        if (!delegate->isSupported(m_locale))
            return nullptr;
        auto made = delegate->load(m_locale);
        m_tables.emplace(type, made);
        return made;
    }
    return nullptr;
}

std::shared_ptr<void> LocalizationScope::lookup(const QObject *context, std::type_index type)
{
    for (auto o = context; o; o = o->parent()) {
        auto *scope = o->findChild<LocalizationScope *>(QString(), Qt::FindDirectChildrenOnly);
        if (!scope)
            continue;
        // A scope without this table does not end the walk.
        if (auto found = scope->table(type))
            return found;
    }
    if (LocalizationScope *fallback = fallbackScope())
        return fallback->table(type);
    return nullptr;
}

} // namespace zara
