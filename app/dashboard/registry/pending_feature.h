#pragma once

#include "data/common/feature_base_url.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <optional>

namespace zara::dashboard {

// A type name usable as a template argument, so that every pending slot is a type of its own.
template <std::size_t N> struct FixedName
{
    char text[N]{};
    constexpr FixedName(const char (&name)[N]) { std::copy_n(name, N, text); }
    QString toString() const { return QString::fromLatin1(text); }
};

// Holds the place of a CRM state machine whose feature is not built yet: the registry can offer
// it by its own type, lazily, and screens can already look it up. It does nothing.
template <FixedName Name> class PendingStateMachine final
{
public:
    static QString typeName() { return Name.toString(); }
};

// Holds the place of a CRM repository whose feature is not built yet, made with the base URL
// its client will use. A repository that has no client gets none.
template <FixedName Name> class PendingRepository final
{
public:
    PendingRepository() = default;
    explicit PendingRepository(FeatureBaseUrl baseUrl)
        : m_baseUrl(std::move(baseUrl))
    {
    }
    static QString typeName() { return Name.toString(); }
    const std::optional<FeatureBaseUrl> &baseUrl() const { return m_baseUrl; }

private:
    std::optional<FeatureBaseUrl> m_baseUrl;
};

} // namespace zara::dashboard
