#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace zara {

class ProviderScope;

// What each state machine of a signed-in session does at logout: return to its start state and
// delete its persisted entries, so that the next person at the computer sees nothing of the
// last one. The packages that own the machines register their reset under the machine's name;
// the shell runs them in the fixed order of order().
class LogoutResets final
{
public:
    // Resets the machine found from scope (the shell's providers).
    using Reset = std::function<void(ProviderScope &scope)>;

    // The machines reset at logout, in the order they are reset; the current call and then its
    // session come last.
    static const QStringList &order();

    static LogoutResets &global();

    // Registers (or replaces) the reset of the machine named name (one of order()).
    void define(const QString &name, Reset reset);
    bool isDefined(const QString &name) const { return m_resets.count(name) > 0; }
    // The registered reset of name (empty when none).
    Reset resetOf(const QString &name) const;
    void clear() { m_resets.clear(); }

    // Runs the registered resets in order() against scope and answers the names of the machines
    // that have none (they are logged and skipped). A reset that throws stops the ones after it;
    // the error goes on to the caller.
    QStringList run(ProviderScope &scope) const;

private:
    std::map<QString, Reset> m_resets;
};

} // namespace zara
