#pragma once

#include <QObject>

namespace zara {

// Cancels the requests that carry it: a request in flight is aborted, one not started yet
// fails at once. Either way the request fails with the kind "cancel". One token may serve many
// requests; once cancelled it stays cancelled.
class HttpCancelToken final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void cancel();
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

} // namespace zara
