// Time from process start to the first frame of the main window, offscreen. Each iteration
// starts this program again in its child role, which makes the application object and the main
// window as the host does, calls the entry point and ends the moment the window first paints;
// the parent measures from before the process is spawned until it has ended.
#include "core/screens/app_main.h"
#include "platform/widgets/guarded_application.h"

#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr const char *childFlag = "--first-frame-child";

// Ends the process when anything inside the main window paints for the first time.
class FirstFrame final : public QObject
{
public:
    explicit FirstFrame(QWidget *window)
        : m_window(window)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            std::_Exit(0);
        return false;
    }

private:
    QWidget *m_window;
};

int runChild(int argc, char **argv)
{
    zara::GuardedApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ZARA App"));
    FirstFrame watcher(&window);
    application.installEventFilter(&watcher);
    zara::appMain(&window, {});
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

void BM_StartupToFirstFrame(benchmark::State &state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string self = selfPath();
    for (auto _ : state) {
        char *arguments[] = {const_cast<char *>(self.c_str()), const_cast<char *>(childFlag),
                             nullptr};
        const auto started = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            state.SkipWithError("cannot start the child process");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child did not reach its first frame");
            return;
        }
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0)
        return runChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
