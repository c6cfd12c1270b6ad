#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;

namespace zara::chatting {

// Lets the user drag files from the desktop onto a conversation: while a drag is over it, a
// pale notice covers the child; on a drop it keeps the items that are existing, readable
// regular files, in drop order, and hands them to its owner (at most once per drop, only when
// one remains). Shortcuts (".lnk" in any case) and missing or unreadable paths each get a red
// message bar for 3 s. It checks no file types or sizes itself.
class ChatDropWrapper final : public QWidget
{
    Q_OBJECT
public:
    ChatDropWrapper(QWidget *child, std::function<void(const QStringList &)> onFilesDropped,
                    QWidget *parent = nullptr);

    bool isDragging() const { return m_dragging; }
    QWidget *overlay() const { return m_overlay; }
    // The message bars on screen, oldest first.
    QList<QLabel *> messageBars() const;

    // Sorts out one drop of local paths (what a drop event hands over).
    void processDrop(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setDragging(bool dragging);
    void showBar(const QString &text);
    void placeBars();

    std::function<void(const QStringList &)> m_onFilesDropped;
    bool m_dragging = false;
    QWidget *m_overlay = nullptr;
    QList<QLabel *> m_bars; // oldest first, stacked upward from the foot
};

} // namespace zara::chatting
