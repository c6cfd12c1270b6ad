#include "platform/provider_scope.h"

#include <QVariant>

namespace zara {

namespace {
constexpr const char *scopeProperty = "zaraProviderScope";
}

ProviderScope::ProviderScope(ProviderScope *parent)
    : m_parent(parent)
{
}

ProviderScope::~ProviderScope()
{
    // Release in reverse order of creation: later instances may depend on earlier ones.
    while (!m_creationOrder.empty())
        m_creationOrder.pop_back();
    m_slots.clear();
}

void ProviderScope::add(Provider provider)
{
    m_slots.push_back(Slot{std::move(provider), nullptr});
}

void ProviderScope::add(const std::vector<Provider> &providers)
{
    for (const auto &p : providers)
        add(p);
}

std::shared_ptr<void> ProviderScope::lookup(std::type_index type, const char *name)
{
    // Nearest wins: the scope itself before its parents and, within a scope, a later entry
    // before an earlier one of the same type (a later entry stands inside the earlier ones).
    for (auto scope = this; scope; scope = scope->m_parent) {
        for (std::size_t i = scope->m_slots.size(); i-- > 0;) {
            if (scope->m_slots[i].provider.type != type)
                continue;
            if (!scope->m_slots[i].instance) {
                // The factory may look up other providers of the same scope, which can grow
                // m_slots' instances but never its size; index again after the call.
                auto made = scope->m_slots[i].provider.factory(*scope);
                scope->m_slots[i].instance = made;
                scope->m_creationOrder.push_back(made);
            }
            return scope->m_slots[i].instance;
        }
    }
    throw ProviderNotFound(std::string("No provider found for ") + name);
}

bool ProviderScope::created(std::type_index type) const
{
    for (auto slot = m_slots.rbegin(); slot != m_slots.rend(); ++slot)
        if (slot->provider.type == type)
            return slot->instance != nullptr;
    return false;
}

void ProviderScope::attachTo(QObject *object)
{
    m_host = object;
    object->setProperty(scopeProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

QObject *ProviderScope::host() const
{
    for (const ProviderScope *scope = this; scope; scope = scope->m_parent) {
        if (scope->m_host)
            return scope->m_host.data();
    }
    return nullptr;
}

ProviderScope *ProviderScope::of(const QObject *object)
{
    for (auto o = object; o; o = o->parent()) {
        const QVariant v = o->property(scopeProperty);
        if (v.isValid())
            return reinterpret_cast<ProviderScope *>(v.value<quintptr>());
    }
    return nullptr;
}

} // namespace zara
