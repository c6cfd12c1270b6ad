// Registration against the telephony test bed (kamailio over WSS with digest authentication, in
// a private network namespace with only loopback up): the time from a REGISTER to its 200 (the
// challenge round included), and 1,000 register/unregister cycles with the resident memory after
// a warm-up and after the run. Targets: REGISTER to 200 under 50 ms; the memory stays flat.
//
//   build/bench/sip_register_bench [samples] [cycles]
// Without ZARA_SIP_BED the bench starts a bed of its own with tests/telephony/bed/bed.sh, runs
// itself inside it and stops it again.
#include "bench_bed.h"
#include "bench_support.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "support/fake_media_session.h"
#include "support/source_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <qcoro/qcorotask.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace zara;
using bench::residentKb;

bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    return bench::spinUntil(done, timeoutMs);
}

// Counts the registration reports of the agent.
struct Reports : SipUserAgentListener
{
    void registrationStateChanged(SipRegistrationState state) override
    {
        last = state;
        ++count;
    }
    SipRegistrationState last = SipRegistrationState::none;
    int count = 0;
};

// Asks for one registration change and waits for its report; false on a time-out or a report
// other than `expected`.
bool change(SipUserAgent &agent, Reports &reports, bool registering)
{
    const int before = reports.count;
    registering ? agent.registerAccount() : agent.unregisterAccount();
    if (!spinUntil([&] { return reports.count > before; }))
        return false;
    return reports.last ==
           (registering ? SipRegistrationState::registered : SipRegistrationState::unregistered);
}

int runInsideBed(const QString &bed, int samples, int cycles)
{
    SipUserAgentSettings settings;
    settings.webSocketUrl = QUrl(QStringLiteral("wss://127.0.0.1:8443"));
    settings.sipUri = QStringLiteral("sip:alice@127.0.0.1");
    settings.authorizationUser = QStringLiteral("alice");
    settings.password = QStringLiteral("alicepw");
    settings.extraAuthorities = QSslCertificate::fromPath(bed + QStringLiteral("/ca.pem"));

    SipUserAgent agent(test::fakeMediaFactory(std::make_shared<test::FakeMediaLog>()));
    Reports reports;
    agent.addListener(&reports);
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(agent.start(settings));
    if (!spinUntil([&] { return agent.isRegistered(); })) {
        std::fprintf(stderr, "the agent did not register with the bed\n");
        return 1;
    }
    std::printf("start to registered (TLS, WebSocket, REGISTER, challenge, 200): %lld ms\n",
                static_cast<long long>(clock.elapsed()));

    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
        clock.restart();
        if (!change(agent, reports, true)) {
            std::fprintf(stderr, "REGISTER %d got no 200\n", i);
            return 1;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::size_t(q * double(times.size() - 1))]; };
    std::printf("REGISTER to 200 over %d samples: median %.2f ms, p95 %.2f ms, max %.2f ms "
                "(target under 50 ms)\n",
                samples, at(0.5), at(0.95), times.back());

    const auto cycle = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!change(agent, reports, false) || !change(agent, reports, true))
                return false;
        return true;
    };
    if (!cycle(50)) {
        std::fprintf(stderr, "warm-up cycles failed\n");
        return 1;
    }
    const long before = residentKb();
    clock.restart();
    if (!cycle(cycles)) {
        std::fprintf(stderr, "a register/unregister cycle failed\n");
        return 1;
    }
    const long after = residentKb();
    std::printf("%d register/unregister cycles in %lld ms: resident after warm-up %ld kB, after "
                "run %ld kB, growth %+ld kB\n",
                cycles, static_cast<long long>(clock.elapsed()), before, after, after - before);
    QCoro::waitFor(agent.stop());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString bedScript = QString::fromUtf8(zara::test::buildSourceDir) +
                              QStringLiteral("/tests/telephony/bed/bed.sh");
    return zara::bench::mainInBed(
        argc, argv, bedScript, [](const QString &bed, const QStringList &args) {
            const int samples = args.size() > 1 ? args[1].toInt() : 200;
            const int cycles = args.size() > 2 ? args[2].toInt() : 1000;
            return runInsideBed(bed, std::max(samples, 1), std::max(cycles, 1));
        });
}
