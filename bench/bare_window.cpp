// The yardstick of the start-up benchmark: a bare Qt window that ends its process at its first
// frame. Its own executable linking only Qt Widgets, so that it loads what any Qt program loads.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>

namespace {

class FirstFrameExit final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            std::_Exit(0);
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ZARA App"));
    FirstFrameExit watcher;
    application.installEventFilter(&watcher);
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
