#pragma once

#include <QObject>

namespace zara {

// The one process-wide pulse of the multi-select drop-downs: fired after any of them changes a
// choice, it makes every summary and every menu row of every drop-down redraw.
class MultiSelectNotifier final : public QObject
{
    Q_OBJECT
public:
    static MultiSelectNotifier &instance();

    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    MultiSelectNotifier() = default;
};

} // namespace zara
