#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace zara {

class SolidButtonWidget;
class TapFeedbackWidget;

// The second question sheet (sign-in's "save the account?"), in fixed sizes: title, grey
// message, a pill "Đồng ý"/"Accept" and a full-width text button "Từ chối"/"Reject". Only the
// caller's functions close it; it closes itself once when the application's language changes.
class ConfirmationV2 final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        QString message;
        std::function<void()> onAccept;
        std::function<void()> onReject;
    };

    ConfirmationV2(Options options, const QObject *context, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    SolidButtonWidget *acceptButton() const { return m_accept; }
    TapFeedbackWidget *rejectButton() const { return m_reject; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_message;
    SolidButtonWidget *m_accept;
    TapFeedbackWidget *m_reject;
    bool m_closed = false;
};

} // namespace zara
