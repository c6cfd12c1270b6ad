#pragma once

#include <QPointer>
#include <QString>

namespace zara {

class Navigator;

// A process-wide handle on one navigator, so that code far from it (the toast service, the
// session-expiry handler, the shell's tabs) can reach it. The navigator made with the key
// registers itself; until then, and after it is destroyed, the key answers null.
class NavigatorKey final
{
public:
    explicit NavigatorKey(QString label)
        : m_label(std::move(label))
    {
    }
    NavigatorKey(const NavigatorKey &) = delete;
    NavigatorKey &operator=(const NavigatorKey &) = delete;

    const QString &label() const { return m_label; }
    Navigator *currentState() const;

private:
    friend class Navigator;
    QString m_label;
    QPointer<Navigator> m_navigator;
};

} // namespace zara
