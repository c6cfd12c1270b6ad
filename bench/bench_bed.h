#pragma once

// Running a benchmark inside the telephony test bed (tests/telephony/bed/bed.sh).
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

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

// The main of a benchmark that runs inside the bed: `inside` with the bed's folder and the
// arguments when ZARA_SIP_BED names a running bed, else the same inside a bed of its own.
inline int mainInBed(int argc, char **argv, const QString &script,
                     const std::function<int(const QString &, const QStringList &)> &inside)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString bed = qEnvironmentVariable("ZARA_SIP_BED");
    if (bed.isEmpty())
        return runWithOwnBed(script, args);
    return inside(bed, args);
}

} // namespace zara::bench
