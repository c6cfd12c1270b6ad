// Calls from a real plain-RTP softphone (baresip, tests/support/softphone.h) to our agent through
// the telephony test bed (kamailio, rtpengine bridging plain RTP to WebRTC). Figure: the time from
// the softphone's INVITE (its dial command) to the first audio our agent decodes, the median
// over the samples next to the 300 ms target.
//
//   build/bench/softphone_call_bench [samples]
// Without ZARA_SIP_BED the bench starts a bed of its own with tests/telephony/bed/bed.sh, runs
// itself inside it and stops it again.
#include "bench_agent.h"
#include "bench_bed.h"
#include "bench_support.h"
#include "support/softphone.h"
#include "support/source_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zara;
using bench::BenchAgent;

// One call from the softphone, hung up by it once the agent decoded audio: the INVITE-to-audio
// time in ms, or a negative value when no audio came.
double oneSoftphoneCall(test::Softphone &phone, BenchAgent &agent, QElapsedTimer &clock)
{
    agent.firstAudioAt = -1;
    clock.restart();
    if (!phone.command(QStringLiteral("dial"), QStringLiteral("sip:alice@127.0.0.1")))
        return -1;
    const bool heard = bench::spinUntil([&] { return agent.firstAudioAt >= 0; }, 10000);
    const double ms = heard ? double(agent.firstAudioAt) / 1e6 : -1;
    phone.command(QStringLiteral("hangup"));
    bench::spinUntil([&] { return agent.last && agent.last->isFinished(); }, 5000);
    bench::spinUntil([] { return false; }, 200);
    return ms;
}

int runSoftphoneCalls(const QString &bed, int samples)
{
    test::Softphone phone(test::Softphone::Options{});
    if (!phone.start()) {
        std::fprintf(stderr, "the softphone did not start: %s\n", qPrintable(phone.error()));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    BenchAgent alice(QStringLiteral("alice"), bed, 440);
    alice.clock = &clock;
    QCoro::waitFor(alice.agent.start(alice.settings));
    if (!bench::spinUntil([&] { return alice.agent.isRegistered(); }, 10000)) {
        std::fprintf(stderr, "the agent did not register with the bed\n");
        return 1;
    }
    // One call to warm up (GStreamer's plugin registry, DTLS certificate generation).
    oneSoftphoneCall(phone, alice, clock);

    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
        const double ms = oneSoftphoneCall(phone, alice, clock);
        if (ms < 0) {
            std::fprintf(stderr, "call %d: the agent decoded no audio\n%s\n", i,
                         qPrintable(phone.log()));
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("softphone INVITE to first decoded audio at the agent over %d calls: median %.1f "
                "ms, min %.1f ms, max %.1f ms (target under 300 ms)\n",
                samples, times[times.size() / 2], times.front(), times.back());
    QCoro::waitFor(alice.agent.stop());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString bedScript = QString::fromUtf8(zara::test::buildSourceDir) +
                              QStringLiteral("/tests/telephony/bed/bed.sh");
    return zara::bench::mainInBed(argc, argv, bedScript,
                                  [](const QString &bed, const QStringList &args) {
                                      const int samples = args.size() > 1 ? args[1].toInt() : 20;
                                      return runSoftphoneCalls(bed, std::max(samples, 1));
                                  });
}
