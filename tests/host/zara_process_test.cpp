// Runs the program itself, as a user would start it twice.
#include "host/zara_program.h"
#include "support/async.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

using zara::test::waitUntil;

namespace {

// A running `zara` with its trace lines (ZARA_HOST_TRACE) collected.
class Zara
{
public:
    // Starts the program at once. Without a display name it draws offscreen, so the test needs no
    // screen; with one it runs on that X server through the xcb plugin.
    explicit Zara(const QStringList &arguments, const QString &display = {})
    {
        // The child keeps the test's own environment, so its library paths and settings still
        // apply; the entries below are added on top.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZARA_HOST_TRACE"), QStringLiteral("1"));
        if (display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
        }
        m_process.setProcessEnvironment(env);
        // The error channel is kept apart because saw() compares whole lines, and a warning mixed
        // into the output would break one of them.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // m_output grows only when this signal is delivered, so a test has to wait with one of the
        // methods below before it reads the text.
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_output += m_process.readAllStandardOutput(); });
        m_process.start(QString::fromUtf8(zara::test::zaraProgram), arguments);
    }

    // Ends a process that is still running while both members exist: m_output is destroyed before
    // m_process, and the handler connected above writes to it.
    ~Zara()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QList<QByteArray> lines() const { return m_output.split('\n'); }

    // Waits for a line that equals the text exactly. A line that arrived before the call counts
    // too, so the order of two lines is not checked.
    bool saw(const QByteArray &line, int timeoutMs = 15000)
    {
        return waitUntil([&] { return lines().contains(line); }, timeoutMs);
    }

    // The start line carries the arguments after the word, so it is found by its beginning. It may
    // open the output or follow a line break; "restarted " would not match.
    bool sawStart(int timeoutMs = 15000)
    {
        return waitUntil(
            [&] { return m_output.contains("\nstarted ") || m_output.startsWith("started "); },
            timeoutMs);
    }

    // NotRunning also holds for a process that failed to start, so a true result alone does not
    // show that the program ran.
    bool finished(int timeoutMs = 15000)
    {
        return waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
    }

    // The value after "prefix " on the first line that starts so.
    QByteArray traced(const QByteArray &prefix) const
    {
        // With the prefix "window", the line "window 123" gives mid(7), which is "123". No match
        // gives an empty array, which a caller can poll for.
        for (const QByteArray &line : lines()) {
            if (line.startsWith(prefix + ' '))
                return line.mid(prefix.size() + 1);
        }
        return {};
    }

    QProcess &process() { return m_process; }
    const QByteArray &output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

TEST(ZaraProgram, ASecondStartRaisesTheFirstAndLeavesWithZero)
{
    // A space and letters outside ASCII in one argument show both a wrong split and a wrong
    // encoding.
    const QString vietnamese = QStringLiteral("Xin chào Thoát");
    Zara first({vietnamese, QStringLiteral("zara://open_chat?id=7")});
    ASSERT_TRUE(first.sawStart()) << first.output().constData();
    EXPECT_TRUE(first.lines().contains(QByteArray("started [\"") + vietnamese.toUtf8() +
                                       "\",\"zara://open_chat?id=7\"]"))
        << "the arguments reach the application whole, as UTF-8";
    EXPECT_TRUE(first.saw("notificationClicked zara://open_chat?id=7"));

    Zara second({QStringLiteral("zara://open_chat?id=99")});
    // The first program is still running here, and the second has to end by itself; nothing in the
    // test stops it.
    ASSERT_TRUE(second.finished()) << second.output().constData();
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_TRUE(second.lines().contains("knocked"));
    // This searches the whole output and not single lines, so a start line with arguments would be
    // found as well.
    EXPECT_FALSE(second.output().contains("started"));

    EXPECT_TRUE(first.saw("raised"));
    // The next two checks are about something that must not arrive, which cannot be waited for, so
    // a wrongly forwarded address gets 100 ms to show up.
    zara::test::spin(100);
    // The one click is the first program's own, from id=7.
    EXPECT_EQ(first.output().count("notificationClicked"), 1);
    EXPECT_FALSE(first.output().contains("id=99")) << "nothing of the second start is passed on";
}

TEST(ZaraProgram, ACrashedRunDoesNotBlockTheNextStart)
{
    {
        Zara crashed({});
        ASSERT_TRUE(crashed.sawStart()) << crashed.output().constData();
        crashed.process().kill(); // no clean-up: its lock and socket stay behind
        // The killed process must be gone before the next start, or that start would meet a live
        // program instead of its leftovers.
        ASSERT_TRUE(crashed.finished());
    }
    Zara next({});
    ASSERT_TRUE(next.sawStart()) << next.output().constData();
    // This line would mean that the leftovers were taken for a running program.
    EXPECT_FALSE(next.lines().contains("knocked"));

    // The new run holds the name again: a later start is sent to it.
    Zara later({});
    ASSERT_TRUE(later.finished()) << later.output().constData();
    EXPECT_EQ(later.process().exitCode(), 0);
    EXPECT_TRUE(later.lines().contains("knocked"));
    EXPECT_TRUE(next.saw("raised"));
}

TEST(ZaraProgram, TheTitleBarTakesTheDesktopSchemeOnX11)
{
    // findExecutable gives an empty path when the tool is not installed, and the test is then
    // skipped.
    const QString xvfbProgram = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xvfbProgram.isEmpty() || xprop.isEmpty())
        GTEST_SKIP() << "Xvfb and xprop are installed by scripts/setup";

    // A private X server on a local socket; it writes its display number to its output.
    QProcess xvfb;
    xvfb.start(xvfbProgram, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    QByteArray number;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The number can arrive in pieces: for display 12, "1" and then "2\n". Only the line
            // break shows that it is complete.
            number += xvfb.readAllStandardOutput();
            return number.endsWith('\n');
        },
        10000));
    const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    {
        // The inner block ends this program before the X server is stopped, so it does not lose
        // its display while running.
        Zara zara({}, display);
        ASSERT_TRUE(zara.sawStart()) << zara.output().constData();
        // The window's id is traced once it is mapped, which may come after the start line.
        ASSERT_TRUE(waitUntil([&] { return !zara.traced("window").isEmpty(); }, 15000))
            << zara.output().constData();
        const QByteArray window = zara.traced("window");

        QProcess query;
        // The property is read by a separate X client, so the check covers what the server holds
        // and not what the program believes it has set.
        query.start(
            xprop, {"-display", display, "-id", QString::fromLatin1(window), "_GTK_THEME_VARIANT"});
        ASSERT_TRUE(query.waitForFinished(10000));
        // No desktop theme under a bare X server: the default palette is light.
        EXPECT_TRUE(query.readAllStandardOutput().contains("= \"light\""));
    }
    // The server is asked to end and given time for it, so that its QProcess is not destroyed
    // while the server still runs.
    xvfb.terminate();
    xvfb.waitForFinished(5000);
}
