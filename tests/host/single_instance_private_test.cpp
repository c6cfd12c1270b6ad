// The single-instance name lives only in a runtime folder that is the user's alone; a knock goes
// only to a listener of the same user; a quiet connection to the running copy is closed.

#include "platform/single_instance.h"
#include "support/async.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zara;
using zara::test::waitUntil;

namespace {

QString privateTestName()
{
    return QStringLiteral("ZaraPrivateTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Sets (or, given none, removes) one environment variable for one scope.
class EnvironmentOverride final
{
public:
    EnvironmentOverride(const char *name, const std::optional<QString> &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_before(qgetenv(name))
    {
        if (value)
            qputenv(name, QFile::encodeName(*value));
        else
            qunsetenv(name);
    }
    ~EnvironmentOverride()
    {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_before;
};

// A folder that only this user can enter.
bool isPrivateFolder(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

constexpr uid_t nobodyUid = 65534;

} // namespace

// The name lives in a folder of the user's own, or nowhere: a runtime folder that another user
// owns is never used, nor the shared temporary folder in its place. Without a private folder the
// copy runs on its own and its knock reaches nobody.
TEST(SingleInstancePrivateFolder, OnlyAFolderOfTheUsersOwnHoldsTheName)
{
    QTemporaryDir root;
    const QString own = root.filePath(QStringLiteral("own"));
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_EQ(chmod(QFile::encodeName(own).constData(), 0700), 0);
    {
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", own);
        SingleInstance first(privateTestName());
        EXPECT_EQ(QFileInfo(first.serverName()).absolutePath(), QFileInfo(own).absoluteFilePath());
        EXPECT_TRUE(first.claim());
        EXPECT_TRUE(first.isClaimed());
    }

    if (geteuid() != 0)
        GTEST_SKIP() << "a folder of another user needs root to make";
    // A shared temporary folder (open to all, like /tmp) where another user has taken the
    // runtime folder's fallback name first, and a runtime folder of another user.
    const QString shared = root.filePath(QStringLiteral("shared"));
    const QString foreign = root.filePath(QStringLiteral("foreign"));
    const QString squatted = shared + QStringLiteral("/runtime-root");
    for (const QString &folder : {shared, foreign, squatted})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 01777), 0);
    for (const QString &folder : {foreign, squatted}) {
        ASSERT_EQ(chown(QFile::encodeName(folder).constData(), nobodyUid, nobodyUid), 0);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0700), 0);
    }
    const std::optional<QString> runtimes[] = {foreign, std::nullopt};
    for (const auto &runtimeFolder : runtimes) {
        SCOPED_TRACE(runtimeFolder.value_or(QStringLiteral("XDG_RUNTIME_DIR unset")).toStdString());
        EnvironmentOverride temporary("TMPDIR", shared);
        EnvironmentOverride runtime("XDG_RUNTIME_DIR", runtimeFolder);
        const QString name = privateTestName();
        SingleInstance first(name);
        const QString address = first.serverName();
        EXPECT_TRUE(address.isEmpty() || isPrivateFolder(QFileInfo(address).absolutePath()))
            << address.toStdString();
        EXPECT_TRUE(first.claim());
        if (address.isEmpty()) {
            SingleInstance later(name);
            EXPECT_TRUE(later.claim()) << "without a private folder each copy runs";
            EXPECT_FALSE(test::await(later.knock(QStringLiteral("sip:123"))));
        }
        EXPECT_TRUE(QDir(foreign).isEmpty());
        EXPECT_TRUE(QDir(squatted).isEmpty());
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("runtime-root")});
    }
}

// A listener of another user at the address (a socket bound there, then handed to that user)
// gets nothing: the knock and its link stay behind.
TEST(SingleInstancePrivateFolder, AKnockGoesOnlyToAListenerOfTheSameUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a listener of another user needs root to start";
    SingleInstance later(privateTestName());
    const QByteArray address = QFile::encodeName(later.serverName());
    ASSERT_FALSE(address.isEmpty());
    ASSERT_LT(size_t(address.size()), sizeof(sockaddr_un::sun_path));
    int heard[2];
    ASSERT_EQ(pipe(heard), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls here: bind as root, listen as another user, tell the
        // parent how many bytes came, answer as a running copy would.
        close(heard[0]);
        const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        memcpy(where.sun_path, address.constData(), size_t(address.size()));
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&where), sizeof where) != 0)
            _exit(2);
        chmod(address.constData(), 0777);
        if (setgid(nobodyUid) != 0 || setuid(nobodyUid) != 0 || listen(listener, 4) != 0)
            _exit(3);
        const char ready = 'r';
        if (write(heard[1], &ready, 1) != 1)
            _exit(4);
        const int peer = accept(listener, nullptr, nullptr);
        if (peer < 0)
            _exit(5);
        char buffer[256];
        const ssize_t got = read(peer, buffer, sizeof buffer);
        const char count = char(got > 0 ? (got > 100 ? 100 : got) : 0);
        if (write(heard[1], &count, 1) != 1)
            _exit(6);
        (void)!write(peer, "ok\n", 3);
        close(peer);
        _exit(0);
    }
    close(heard[1]);
    char ready = 0;
    ASSERT_EQ(read(heard[0], &ready, 1), 1) << "the other user's listener did not start";

    EXPECT_FALSE(test::await(later.knock(QStringLiteral("sip:0901234567"))));
    char count = -1;
    EXPECT_EQ(read(heard[0], &count, 1), 1);
    EXPECT_EQ(int(count), 0) << "bytes went to another user's listener";
    close(heard[0]);
    int status = 0;
    waitpid(child, &status, 0);
    QFile::remove(later.serverName());
}

// A connection of the same user that sends no whole line is closed after the idle time-out;
// the running copy keeps answering knocks.
TEST(SingleInstancePrivateFolder, AQuietConnectionIsClosed)
{
    const QString name = privateTestName();
    SingleInstance running(name);
    ASSERT_TRUE(running.claim());
    int activations = 0;
    QObject::connect(&running, &SingleInstance::activationRequested, &running,
                     [&activations] { ++activations; });

    const std::vector<QByteArray> openings = {QByteArray(), QByteArray("sho")};
    std::vector<std::unique_ptr<QLocalSocket>> quiet;
    for (const QByteArray &opening : openings) {
        quiet.push_back(std::make_unique<QLocalSocket>());
        quiet.back()->connectToServer(running.serverName());
        ASSERT_TRUE(quiet.back()->waitForConnected(2000));
        if (!opening.isEmpty())
            quiet.back()->write(opening);
        quiet.back()->flush();
    }
    for (const auto &socket : quiet) {
        EXPECT_TRUE(waitUntil([&] { return socket->state() == QLocalSocket::UnconnectedState; },
                              SingleInstance::IdleTimeoutMs + 3000));
    }
    EXPECT_EQ(activations, 0);

    SingleInstance later(name);
    EXPECT_TRUE(test::await(later.knock()));
    EXPECT_EQ(activations, 1);
}
