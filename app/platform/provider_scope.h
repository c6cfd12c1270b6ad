#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace zara {

class ProviderScope;

// Thrown when a screen looks up a type that no scope above it provides.
class ProviderNotFound : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One entry a module offers to the screens: a type and a factory that receives the scope it is
// installed in (so it can look up what stands above it). The instance is made on first lookup.
struct Provider
{
    std::type_index type;
    std::function<std::shared_ptr<void>(ProviderScope &)> factory;

    template <typename T>
    static Provider of(std::function<std::shared_ptr<T>(ProviderScope &)> factory)
    {
        return Provider{std::type_index(typeid(T)),
                        [f = std::move(factory)](ProviderScope &scope) -> std::shared_ptr<void> {
                            return f(scope);
                        }};
    }
};

// A point in the screen tree below which state machines and repositories are shared. Lookups
// walk up to the parents; instances are made lazily and live as long as the scope. A scope can
// be attached to a QObject so that a widget finds the nearest scope above it.
class ProviderScope final
{
public:
    explicit ProviderScope(ProviderScope *parent = nullptr);
    ~ProviderScope();
    ProviderScope(const ProviderScope &) = delete;
    ProviderScope &operator=(const ProviderScope &) = delete;

    ProviderScope *parent() const { return m_parent; }

    void add(Provider provider);
    void add(const std::vector<Provider> &providers);

    template <typename T> std::shared_ptr<T> read()
    {
        return std::static_pointer_cast<T>(lookup(std::type_index(typeid(T)), typeid(T).name()));
    }

    // What read() gives, or null when there is no scope or nothing above it provides T.
    template <typename T> static std::shared_ptr<T> tryRead(ProviderScope *scope)
    {
        if (!scope)
            return nullptr;
        try {
            return scope->read<T>();
        } catch (const ProviderNotFound &) {
            return nullptr;
        }
    }

    // Whether this scope (not its parents) has already made its instance of T.
    template <typename T> bool isCreated() const { return created(std::type_index(typeid(T))); }

    // Attaches the scope to an object; of() finds it from that object or any child of it.
    void attachTo(QObject *object);
    static ProviderScope *of(const QObject *object);
    // The object the scope is attached to (or, when this one is not, the nearest parent's), or
    // nullptr; gone once that object is.
    QObject *host() const;

private:
    struct Slot
    {
        Provider provider;
        std::shared_ptr<void> instance;
    };

    std::shared_ptr<void> lookup(std::type_index type, const char *name);
    bool created(std::type_index type) const;

    ProviderScope *m_parent = nullptr;
    QPointer<QObject> m_host;
    std::vector<Slot> m_slots;
    std::vector<std::shared_ptr<void>> m_creationOrder;
};

} // namespace zara
