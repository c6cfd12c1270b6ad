#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace zara {

class BoxButton;

// The kit's question sheet: drag handle, title, italic message, an accept button and an
// outlined reject button ("Đồng ý"/"Accept" and "Từ chối"/"Reject" unless named). The buttons
// only call the caller's functions; the caller closes the sheet. The sheet closes itself once
// when the application's language changes while it is shown.
class Confirmation final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        QString message;
        std::function<void()> onAccept;
        std::function<void()> onReject;
        std::optional<QString> acceptText;
        std::optional<QString> rejectText;
    };

    // context: where the kit's texts are looked up (the opener).
    Confirmation(RelativeUnit sy, RelativeUnit sx, Options options, const QObject *context,
                 QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    BoxButton *acceptButton() const { return m_accept; }
    BoxButton *rejectButton() const { return m_reject; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_message;
    BoxButton *m_accept;
    BoxButton *m_reject;
    bool m_closed = false;
};

} // namespace zara
