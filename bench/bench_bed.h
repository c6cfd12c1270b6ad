#pragma once

// Running a benchmark inside the telephony test bed (tests/telephony/bed/bed.sh).
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

namespace zara::bench {

// Starts a bed of its own with `script`, runs this program inside it with the same arguments,
// stops the bed; the inner run's exit code.
inline int runWithOwnBed(const QString &script, const QStringList &args)
{
    QTemporaryDir dir;
    const QString bed = dir.path() + QStringLiteral("/bed");
    if (QProcess::execute(script, {QStringLiteral("start"), bed}) != 0) {
        std::fprintf(stderr, "the test bed did not start\n");
        return 1;
    }
    QProcess inside;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARA_SIP_BED"), bed);
    inside.setProcessEnvironment(env);
    inside.setProcessChannelMode(QProcess::ForwardedChannels);
    inside.start(script,
                 QStringList{QStringLiteral("exec"), bed, QCoreApplication::applicationFilePath()} +
                     args.mid(1));
    inside.waitForFinished(-1);
    QProcess::execute(script, {QStringLiteral("stop"), bed});
    return inside.exitStatus() == QProcess::NormalExit ? inside.exitCode() : 1;
}

} // namespace zara::bench
