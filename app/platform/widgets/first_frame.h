#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <vector>

namespace zara {

// Holds back work that nothing in the first frame shows (a tray icon's picture, the network
// status backend) until the program has painted it: the first paint of any widget, or the
// fallback interval after the first work was handed over when nothing paints (a program
// without windows). Work handed over once the first frame stands runs at once.
class FirstFrame final : public QObject
{
public:
    explicit FirstFrame(std::chrono::milliseconds fallback = std::chrono::seconds(1));
    ~FirstFrame() override;

    // The program's own, watching every widget of the application.
    static FirstFrame &program();

    // Runs `work` once the first frame stands, on the event loop right after the frame; never
    // when `context` (when given) is gone by then.
    void then(QObject *context, std::function<void()> work);

    bool stands() const { return m_stands; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pending
    {
        QPointer<QObject> context;
        bool tied = false;
        std::function<void()> work;
    };

    void arrive();
    void runPending();

    std::chrono::milliseconds m_fallback;
    bool m_stands = false;
    bool m_watching = false;
    std::vector<Pending> m_pending;
};

} // namespace zara
