#pragma once

#include "data/chat/chat_detail.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace zara::chatting {

// The banner above the composer while a reply is being written: "Đang trả lời " / "Replying to "
// and the target's sender ("chính bạn" / "yourself" for one's own message), the target's
// preview, a thumbnail of a replied picture and a close button.
class ReplyBanner final : public QWidget
{
    Q_OBJECT
public:
    ReplyBanner(const ChatDetail &target, qint64 myId, bool vietnamese,
                std::function<double(double)> sy, QWidget *parent = nullptr);

    QString titleText() const;
    QString previewText() const;
    QWidget *thumbnail() const { return m_thumb; }
    QWidget *closeButton() const { return m_close; }

    static QString title(const ChatDetail &target, qint64 myId, bool vietnamese);
    static QString preview(const ChatDetail &target, bool vietnamese);

Q_SIGNALS:
    void cancelled();

private:
    QLabel *m_title;
    QLabel *m_preview;
    QWidget *m_thumb = nullptr;
    QWidget *m_close;
};

// The banner while one's own text is being edited: "Edit message", the text as it was, a close
// button that ends the edit.
class EditBanner final : public QWidget
{
    Q_OBJECT
public:
    EditBanner(const QString &original, std::function<double(double)> sy,
               QWidget *parent = nullptr);

    QWidget *closeButton() const { return m_close; }

Q_SIGNALS:
    void cancelled();

private:
    QWidget *m_close;
};

} // namespace zara::chatting
