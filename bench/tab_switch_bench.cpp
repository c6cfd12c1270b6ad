// How long a tab switch of the home shell takes to paint, with all six tab stacks populated:
// every tab holds a stack of pages full of labels; each sample taps another tab, lets the
// app-wide bus answer, and paints the shell once (offscreen). Prints p50, p99 and the worst
// sample against the 16 ms frame.
#include "core/bus/app_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/modules/base_modules.h"
#include "core/screens/home/home.h"
#include "platform/widgets/guarded_application.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/page_route.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class BenchNoModules final : public zara::BaseModules
{
public:
    void initEnv() override {}
    QCoro::Task<> inject() override { co_return; }
    const std::vector<std::shared_ptr<zara::BaseModule>> &modules() const override
    {
        return m_none;
    }
    zara::LocalizationsDelegates localizationsDelegates() const override { return {}; }

private:
    std::vector<std::shared_ptr<zara::BaseModule>> m_none;
};

template <typename T> zara::Provider benchProvide()
{
    return zara::Provider::of<T>(std::function<std::shared_ptr<T>(zara::ProviderScope &)>(
        [](zara::ProviderScope &) { return std::make_shared<T>(); }));
}

// A page as busy as a list screen: a grid of rows of text.
QWidget *busyPage(int tab, int depth)
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    auto *grid = new QGridLayout(page);
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 3; ++column)
            grid->addWidget(new QLabel(QStringLiteral("Tab %1 page %2 row %3 cell %4")
                                           .arg(tab)
                                           .arg(depth)
                                           .arg(row)
                                           .arg(column)),
                            row, column);
    }
    return page;
}

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    const size_t index = std::min(samples.size() - 1, size_t(p * double(samples.size() - 1) + 0.5));
    return samples[index];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zara::GuardedApplication application(argc, argv);
    zara::Navigator::setInstantTransitions(true);

    BenchNoModules modules;
    zara::ProviderScope scope;
    scope.add(benchProvide<zara::AppBloc>());
    scope.add(benchProvide<zara::SizeHeightBloc>());
    zara::Home home(modules, &scope);
    home.resize(1280, 800);
    home.show();
    QCoreApplication::processEvents();

    constexpr int pagesPerTab = 4;
    for (int tab = 0; tab < 6; ++tab) {
        zara::Navigator *inner =
            zara::Home::innerKeyOf(zara::Home::pageKeys()[tab])->currentState();
        for (int depth = 0; depth < pagesPerTab; ++depth) {
            auto pushed = inner->push(new zara::PageRoute(busyPage(tab, depth)));
            Q_UNUSED(pushed);
        }
    }
    QCoreApplication::processEvents();
    home.repaint();

    constexpr int samples = 600;
    std::vector<double> ms;
    ms.reserve(samples);
    int tab = home.selectedIndex();
    for (int i = 0; i < samples; ++i) {
        tab = (tab + 1 + i % 5) % 6;
        if (tab == home.selectedIndex())
            tab = (tab + 1) % 6;
        QElapsedTimer timer;
        timer.start();
        home.onTabTapped(tab);
        QCoreApplication::processEvents();
        home.repaint();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Every stack kept its pages through the switches.
    for (int t = 0; t < 6; ++t) {
        zara::Navigator *inner = zara::Home::innerKeyOf(zara::Home::pageKeys()[t])->currentState();
        if (int(inner->routes().size()) != pagesPerTab + 1) {
            std::fprintf(stderr, "tab %d lost its pages\n", t);
            return 1;
        }
    }
    std::printf("tab switch with six populated stacks (%d samples, 1280x800 offscreen):\n",
                samples);
    std::printf("  p50 %.2f ms, p99 %.2f ms, worst %.2f ms (frame budget 16 ms)\n",
                percentile(ms, 0.50), percentile(ms, 0.99), percentile(ms, 1.0));
    return 0;
}
