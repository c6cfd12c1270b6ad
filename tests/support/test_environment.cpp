/*
 * Gives the test process a home folder of its own by creating a temporary one and pointing the
 * environment variables at it. The folder lives in a static pointer, so it stays until the process
 * exits and is removed then.
 */
#include "support/test_environment.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace zara::test {

namespace {
std::unique_ptr<QTemporaryDir> &tempHome()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

void isolateHome()
{
    // A second call makes a new folder and removes the former one with its content.
    tempHome() =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zara-test-XXXXXX"));
    const QByteArray home = tempHome()->path().toUtf8();
    QDir(tempHome()->path()).mkpath(QStringLiteral("Documents"));
    QDir(tempHome()->path()).mkpath(QStringLiteral(".config"));
    QDir(tempHome()->path()).mkpath(QStringLiteral(".local/share"));
    QDir(tempHome()->path()).mkpath(QStringLiteral(".cache"));
    QDir(tempHome()->path()).mkpath(QStringLiteral("runtime"));
    // The XDG rules want the runtime folder to be open to its owner alone.
    QFile::setPermissions(tempHome()->path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").constData(), 1);
}

QString homeDir()
{
    // Empty until isolateHome() has run.
    return tempHome() ? tempHome()->path() : QString();
}

} // namespace zara::test
