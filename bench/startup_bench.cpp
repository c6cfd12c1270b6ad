// Start-up figures, offscreen, each iteration a fresh process started again from this program in
// a child role; the parent measures from before the process is spawned until it has ended.
//   BareWindowFirstFrame   a bare Qt window (bench/bare_window, linking only Qt Widgets): the
//                          application object, one window, its first frame
//   StartupToFirstFrame    the program's entry point until anything in the main window paints
//   SignedInStartToHome    a signed-in start (a session cached by an earlier run, the local fake
//                          backend) until the Home tab has painted its sections
// At the end the medians are printed against the bare window's, each beside its goal: the
// signed-in start at most twice as long, the program's first frame at most 1.5 times, and the
// resident memory at Home (the child's peak, from the kernel's accounting when it ends) at most
// 2.5 times the bare window's.
//
// ZARA_BENCH_HOME_WRAPPER names a program that each signed-in start is started under, given the
// child's command line (scripts/startup-order starts them under a profiler); its figures are then
// the wrapper's, not the program's. The children's 30-second limit becomes ten minutes.
#include "auth/remote/auth_repository.h"
#include "core/screens/app_main.h"
#include "core/screens/root/app.h"
#include "platform/guarded_zone.h"
#include "platform/widgets/guarded_application.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr const char *firstFrameFlag = "--first-frame-child";
constexpr const char *homeFlag = "--home-child";
constexpr const char *seedFlag = "--seed-session-child";
constexpr double homeGoal = 2.0;
constexpr double firstFrameGoal = 1.5;
constexpr double memoryGoal = 2.5;

// Ends the process when a widget inside the window (named `name` when not empty) first paints.
class PaintExit final : public QObject
{
public:
    PaintExit(QWidget *window, QString name)
        : m_window(window)
        , m_name(std::move(name))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window &&
            (m_name.isEmpty() || watched->objectName() == m_name))
            std::_Exit(0);
        return false;
    }

private:
    QWidget *m_window;
    QString m_name;
};

// The program as the host starts it, ended by the first paint of `name` (anything when empty).
int runProgram(int argc, char **argv, const QString &name)
{
    zara::GuardedApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ZARA App"));
    PaintExit watcher(&window, name);
    application.installEventFilter(&watcher);
    zara::appMain(&window, {});
    // A start that never gets there fails instead of hanging the run.
    QTimer::singleShot(std::getenv("ZARA_BENCH_HOME_WRAPPER") ? 600000 : 30000,
                       [] { std::_Exit(3); });
    return QCoreApplication::exec();
}

// Starts the program and, once it shows the login page (a start without a session clears what
// is stored first, so an earlier write would be lost), stores a session for the server at
// `address`, as a sign-in would have left it.
int seedSession(int argc, char **argv, const QString &address)
{
    zara::GuardedApplication application(argc, argv);
    QWidget window;
    zara::appMain(&window, {});
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *app = window.findChild<zara::App *>();
        if (!app || !window.findChild<QWidget *>(QStringLiteral("LoginPage")))
            return;
        poll.stop();
        auto repository = app->providers().read<zara::AuthRepository>();
        zara::spawn(
            [repository, address]() -> QCoro::Task<> {
                auto url = repository->saveCacheUrl(address);
                co_await url;
                auto token = repository->saveCacheAccessToken(QStringLiteral("demo-token"));
                co_await token;
                std::_Exit(0);
            },
            QStringLiteral("seed session"));
    });
    poll.start(20);
    QTimer::singleShot(30000, [] { std::_Exit(3); });
    return QCoreApplication::exec();
}

std::string selfPath()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return {};
    buffer[length] = '\0';
    return buffer;
}

// The program `beside` this one in the build folder (relative to this program's folder).
std::string besideSelf(const std::string &beside)
{
    const std::string self = selfPath();
    return self.substr(0, self.rfind('/') + 1) + beside;
}

// Starts `program` with `arguments`; its process id, or 0 when it could not start.
pid_t startProgram(const std::string &program, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), program);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string started = program;
    const char *wrapper = std::getenv("ZARA_BENCH_HOME_WRAPPER");
    if (wrapper && *wrapper && arguments.size() > 1 && arguments[1] == homeFlag) {
        started = wrapper;
        argv.insert(argv.begin(), started.data());
    }
    pid_t child = 0;
    if (posix_spawn(&child, started.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return child;
}

// Runs `program` with `arguments`; the seconds until it ended, or a negative value when it
// failed. `peakKb`, when given, receives the most memory the child held resident.
double timeProgram(const std::string &program, const std::vector<std::string> &arguments,
                   long *peakKb = nullptr)
{
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = startProgram(program, arguments);
    if (child == 0)
        return -1;
    int status = 0;
    struct rusage usage = {};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    if (peakKb)
        *peakKb = usage.ru_maxrss;
    return elapsed.count();
}

std::map<std::string, std::vector<double>> &figures()
{
    static std::map<std::string, std::vector<double>> all;
    return all;
}

void timeIterations(benchmark::State &state, const std::string &program,
                    const std::vector<std::string> &arguments, const std::string &name)
{
    for (auto _ : state) {
        long peakKb = 0;
        const double seconds = timeProgram(program, arguments, &peakKb);
        if (seconds < 0) {
            state.SkipWithError("the child did not get there");
            return;
        }
        figures()[name].push_back(seconds);
        figures()[name + " kB"].push_back(double(peakKb));
        state.SetIterationTime(seconds);
    }
}

// The local fake backend as `scripts/run` starts it, in a process of its own, with a session
// stored for it in the home of this run.
class SignedInSetup
{
public:
    SignedInSetup()
    {
        const std::string server = besideSelf("../tests/support/fake_backend_server");
        const std::string portFile = m_dir.path().toStdString() + "/port";
        const std::string caFile = m_dir.path().toStdString() + "/ca.pem";
        m_server = startProgram(server, {"--port-file", portFile, "--ca-file", caFile});
        if (m_server == 0) {
            m_error = "cannot start " + server;
            return;
        }
        QByteArray port;
        for (int i = 0; i < 100 && port.isEmpty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QFile file(QString::fromStdString(portFile));
            if (file.open(QIODevice::ReadOnly))
                port = file.readAll().trimmed();
        }
        if (port.isEmpty()) {
            m_error = "the fake backend did not start";
            return;
        }
        setenv("ZARA_CA_CERTIFICATES", caFile.c_str(), 1);
        const std::string address = "127.0.0.1:" + port.toStdString();
        if (timeProgram(selfPath(), {seedFlag, address}) < 0)
            m_error = "the session could not be stored";
    }

    ~SignedInSetup()
    {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    const std::string &error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    pid_t m_server = 0;
    std::string m_error;
};

void BM_BareWindowFirstFrame(benchmark::State &state)
{
    timeIterations(state, besideSelf("bare_window"), {}, "bare");
}
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupToFirstFrame(benchmark::State &state)
{
    timeIterations(state, selfPath(), {firstFrameFlag}, "first frame");
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SignedInStartToHome(benchmark::State &state)
{
    static SignedInSetup setup;
    if (!setup.error().empty()) {
        for (auto _ : state)
            state.SkipWithError(setup.error().c_str());
        return;
    }
    timeIterations(state, selfPath(), {homeFlag}, "home");
}
BENCHMARK(BM_SignedInStartToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printRatio(const char *what, const std::string &name, double goal)
{
    const double bare = median(figures()["bare"]);
    const double value = median(figures()[name]);
    if (bare <= 0 || value <= 0)
        return;
    std::printf("%s: %.0f ms (median), bare window: %.0f ms; ratio %.2fx (goal <= %.1fx)\n", what,
                value * 1000, bare * 1000, value / bare, goal);
}

void printRatios()
{
    printRatio("program's first frame", "first frame", firstFrameGoal);
    printRatio("signed-in start to Home painted", "home", homeGoal);
    const double bare = median(figures()["bare kB"]);
    const double home = median(figures()["home kB"]);
    if (bare > 0 && home > 0)
        std::printf("resident memory at Home: %.1f MB (median), bare window: %.1f MB; ratio %.2fx "
                    "(goal <= %.1fx)\n",
                    home / 1024, bare / 1024, home / bare, memoryGoal);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1 && std::strcmp(argv[1], firstFrameFlag) == 0)
        return runProgram(argc, argv, {});
    if (argc > 1 && std::strcmp(argv[1], homeFlag) == 0)
        return runProgram(argc, argv, QStringLiteral("HomeSections"));
    if (argc > 2 && std::strcmp(argv[1], seedFlag) == 0)
        return seedSession(argc, argv, QString::fromLocal8Bit(argv[2]));
    // The children keep their files in a home of this run.
    zara::test::isolateHome();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}
