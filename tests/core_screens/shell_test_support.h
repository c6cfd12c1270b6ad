#pragma once

// Pieces the shell tests share: a module registry without modules, a private session bus with a
// notification server written with QtDBus, and a scope that provides the app-wide state.

#include "core/modules/base_modules.h"
#include "support/async.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace zara::test {

// The shell with no feature modules: every tab shows its placeholder.
class NoModules final : public BaseModules
{
public:
    void initEnv() override {}
    QCoro::Task<> inject() override { co_return; }
    const std::vector<std::shared_ptr<BaseModule>> &modules() const override { return m_none; }
    LocalizationsDelegates localizationsDelegates() const override { return {}; }

private:
    std::vector<std::shared_ptr<BaseModule>> m_none;
};

// A dbus-daemon of its own for one test suite, on a socket in a temporary folder.
class PrivateBus final
{
public:
    bool start()
    {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(
            QStringLiteral(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                "busconfig.dtd\"><busconfig><type>session</type>"
                "<listen>unix:path=%1</listen><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/></policy></busconfig>")
                .arg(m_dir.filePath(QStringLiteral("socket")))
                .toUtf8());
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--config-file=") + config});
        if (!m_daemon.waitForStarted(5000))
            return false;
        if (!waitUntil([&] { return m_daemon.canReadLine(); }, 10000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }
    ~PrivateBus()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(3000);
        }
    }

    // A new connection to the bus under its own name.
    QDBusConnection connect(const QString &name) const
    {
        return QDBusConnection::connectToBus(m_address, name);
    }
    const QString &address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

} // namespace zara::test
