#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;

namespace zara {

// A handle on the scroll view of a page, given to MyScaffold so that the screen can read and
// move its position (scroll the list to the top when the title bar is tapped).
class ScrollController final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void attach(QAbstractScrollArea *area);
    QAbstractScrollArea *area() const;
    bool hasClients() const;

    int offset() const;
    void jumpTo(int offset);

private:
    QPointer<QAbstractScrollArea> m_area;
};

} // namespace zara
