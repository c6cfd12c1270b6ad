#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

class QLocalServer;

namespace zara {

// Keeps the program to one running copy per user. The first copy claims the name: it holds a
// lock file and listens on a local socket, both in the user's private runtime folder, and asks
// its owner to come to the front (activationRequested) when a later copy knocks. A later copy
// only knocks; nothing else travels between the two. A copy that crashed leaves a lock of a
// dead process and maybe a socket file: the next start takes both over.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // How long a later copy waits for the running one to connect and answer.
    static constexpr int KnockTimeoutMs = 3000;

    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the name; false when a live copy holds it. The claim lasts until release() or the
    // end of this object.
    bool claim();
    void release();
    bool isClaimed() const;

    // Asks the copy that holds the name to come to the front; true when it answered. False when
    // nobody listens (for instance while the other copy is still starting).
    QCoro::Task<bool> knock();

    // The local socket's address (a path inside the user's runtime folder).
    QString serverName() const { return m_serverName; }

Q_SIGNALS:
    void activationRequested();

private:
    void answer();

    QString m_serverName;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace zara
