#pragma once

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace zara {

// Port to the desktop's notification facility: shows a notification with a title and a body and
// reports the click on it (its default action). Failures throw.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DesktopNotifier() override;

    // Prepares the facility for the application named appName; throws when it cannot be used.
    virtual QCoro::Task<> initialize(QString appName) = 0;
    // Shows a notification and answers its id; throws when it was not shown.
    virtual QCoro::Task<quint32> notify(QString title, QString body) = 0;

Q_SIGNALS:
    // The user clicked the notification with this id.
    void activated(quint32 id);
    // The notification with this id is gone from the desktop.
    void closed(quint32 id);
};

} // namespace zara
