// Calls with real WebRTC media between two agents registered through the telephony test bed
// (kamailio over WSS; ICE straight between the agents on loopback, test tone in, level meter
// out). Figures: the time from call() to the first decoded audio buffer at the far end (median
// of the samples; target under 200 ms), with the caller's gathering and ICE+DTLS times apart;
// then a run of calls in a row, after which no pipeline, thread or socket may be left behind.
//
//   build/bench/webrtc_call_bench [samples] [calls]
// Without ZARA_SIP_BED the bench starts a bed of its own with tests/telephony/bed/bed.sh, runs
// itself inside it and stops it again.
#include "bench_agent.h"
#include "bench_bed.h"
#include "bench_support.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/webrtc/webrtc_media_session.h"
#include "support/source_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zara;
using bench::BenchAgent;

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

// The names of this process's threads, counted: what stays after the calls (Qt's, the agents',
// GStreamer's and GLib's shared workers).
QString threadNames()
{
    QMap<QString, int> names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            ++names[QString::fromUtf8(comm.readAll()).trimmed()];
    }
    QStringList parts;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        parts << (it.value() > 1 ? QStringLiteral("%1 x%2").arg(it.key()).arg(it.value())
                                 : it.key());
    return parts.join(QStringLiteral(", "));
}

int socketCount()
{
    int sockets = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        sockets += fd.symLinkTarget().contains(QStringLiteral("socket:")) ||
                   QFile::symLinkTarget(fd.filePath()).startsWith(QStringLiteral("socket:"));
    return sockets;
}

// Places one call from `caller` to `callee` and hangs it up once the callee decoded audio.
// Answers the call-to-first-audio time in ms, or a negative value on failure.
double oneCall(BenchAgent &caller, BenchAgent &callee, QElapsedTimer &clock, qint64 *gathering,
               qint64 *connected)
{
    clock.restart();
    callee.firstAudioAt = -1;
    auto call = caller.agent.call(QStringLiteral("bob"));
    const bool heard = bench::spinUntil([&] { return callee.firstAudioAt >= 0; }, 10000);
    const double ms = heard ? double(callee.firstAudioAt) / 1e6 : -1;
    if (caller.newest) {
        *gathering = caller.newest->stats().gatheringMs;
        *connected = caller.newest->stats().connectedMs;
    }
    call->hangup();
    bench::spinUntil([&] { return call->isFinished() && callee.last && callee.last->isFinished(); },
                     5000);
    bench::spinUntil([] { return false; }, 50);
    return ms;
}

int runInsideBed(const QString &bed, int samples, int calls)
{
    QElapsedTimer clock;
    clock.start();
    BenchAgent alice(QStringLiteral("alice"), bed, 440);
    BenchAgent bob(QStringLiteral("bob"), bed, 660);
    alice.clock = bob.clock = &clock;
    QCoro::waitFor(alice.agent.start(alice.settings));
    QCoro::waitFor(bob.agent.start(bob.settings));
    if (!bench::spinUntil([&] { return alice.agent.isRegistered() && bob.agent.isRegistered(); },
                          10000)) {
        std::fprintf(stderr, "the agents did not register with the bed\n");
        return 1;
    }

    // One call to warm up (GStreamer's plugin registry, DTLS certificate generation).
    qint64 gathering = -1;
    qint64 connected = -1;
    oneCall(alice, bob, clock, &gathering, &connected);

    std::vector<double> times;
    std::vector<double> gatherings;
    std::vector<double> connects;
    for (int i = 0; i < samples; ++i) {
        const double ms = oneCall(alice, bob, clock, &gathering, &connected);
        if (ms < 0) {
            std::fprintf(stderr, "call %d: the far end decoded no audio\n", i);
            return 1;
        }
        times.push_back(ms);
        gatherings.push_back(double(gathering));
        connects.push_back(double(connected));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::sort(times.begin(), times.end());
    std::printf("call() to first decoded audio at the far end over %d calls: median %.1f ms, "
                "min %.1f ms, max %.1f ms (target under 200 ms)\n",
                samples, median(times), times.front(), times.back());
    std::printf("  caller's candidate gathering: median %.0f ms; caller's ICE and DTLS up: median "
                "%.0f ms (both from the caller's media start)\n",
                median(gatherings), median(connects));

    const int pipelinesBefore = WebRtcMediaSession::livePipelines();
    const int unreleasedBefore = WebRtcMediaSession::unreleasedPipelines();
    const int threadsBefore = threadCount();
    const int socketsBefore = socketCount();
    const long memoryBefore = bench::residentKb();
    for (int i = 0; i < calls; ++i) {
        if (oneCall(alice, bob, clock, &gathering, &connected) < 0) {
            std::fprintf(stderr, "call %d of the run failed\n", i);
            return 1;
        }
    }
    bench::spinUntil([] { return false; }, 1000);
    std::printf("%d calls in a row: open pipelines %d -> %d, pipelines not freed by GStreamer %d "
                "-> %d, threads %d -> %d, sockets %d -> %d, resident %ld kB -> %ld kB\n",
                calls, pipelinesBefore, WebRtcMediaSession::livePipelines(), unreleasedBefore,
                WebRtcMediaSession::unreleasedPipelines(), threadsBefore, threadCount(),
                socketsBefore, socketCount(), memoryBefore, bench::residentKb());
    std::printf("  threads left: %s\n", qPrintable(threadNames()));
    QCoro::waitFor(alice.agent.stop());
    QCoro::waitFor(bob.agent.stop());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString bedScript = QString::fromUtf8(zara::test::buildSourceDir) +
                              QStringLiteral("/tests/telephony/bed/bed.sh");
    return zara::bench::mainInBed(
        argc, argv, bedScript, [](const QString &bed, const QStringList &args) {
            const int samples = args.size() > 1 ? args[1].toInt() : 20;
            const int calls = args.size() > 2 ? args[2].toInt() : 50;
            return runInsideBed(bed, std::max(samples, 1), std::max(calls, 1));
        });
}
