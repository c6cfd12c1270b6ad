#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

class QLocalServer;
class QLocalSocket;

namespace zara {

// Keeps the program to one running copy per user. The first copy claims the name: it holds a
// lock file and listens on a local socket, both in the user's private runtime folder, and asks
// its owner to come to the front (activationRequested) when a later copy knocks. A later copy
// knocks, and may hand over one launch link with its knock (linkReceived); nothing else travels
// between the two. A message is one line of at most MaxMessageBytes; a longer or unknown one is
// dropped, and a connection that sends no whole line within IdleTimeoutMs is closed. On Linux
// both sides check the other's user: a connection from another user is refused, and a knock goes
// only to a listener of this user. A copy that crashed leaves a lock of a dead process and maybe
// a socket file: the next start takes both over.
//
// Only a runtime folder that is this user's alone (owned by the user, closed to everybody else)
// is used, never a shared one such as the temporary folder. Without one, every copy runs on its
// own: claim() succeeds without holding anything and knock() reaches nobody.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // How long a later copy waits for the running one to connect and answer.
    static constexpr int KnockTimeoutMs = 3000;
    // The longest message (a knock with its link and the line end) the running copy reads.
    static constexpr int MaxMessageBytes = 2048;
    // How long the running copy keeps a connection that has not sent its whole message.
    static constexpr int IdleTimeoutMs = 3000;

    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the name; false when a live copy holds it. The claim lasts until release() or the
    // end of this object.
    bool claim();
    void release();
    bool isClaimed() const;

    // Asks the copy that holds the name to come to the front; true when it answered. False when
    // nobody listens (for instance while the other copy is still starting).
    // With a link (one line, shorter than MaxMessageBytes), the running copy also receives it;
    // a link that cannot travel (line breaks, too long) is left out of the knock.
    QCoro::Task<bool> knock(QString link = {});

    // The local socket's address (a path inside the user's runtime folder); empty when the user
    // has no private runtime folder.
    QString serverName() const { return m_serverName; }

    // The user's runtime folder when it is private to the user; empty otherwise.
    static QString privateRuntimeFolder();

Q_SIGNALS:
    void activationRequested();
    // A later copy handed over this launch link (after activationRequested).
    void linkReceived(const QString &link);

private:
    void answer();
    void serve(QLocalSocket *socket);

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock; // none without a private runtime folder
    QLocalServer *m_server = nullptr;
};

} // namespace zara
