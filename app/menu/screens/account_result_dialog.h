#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace zara::menu {

// The outcome of a password change: a green box (success) or a red one (failure) with its
// picture on top, a white panel with the message and a "Close" button, and a close picture on
// the top-right corner. Either closer closes the dialog first, then runs its callback.
class AccountResultDialog final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { success, failure };

    AccountResultDialog(Kind kind, const QString &message, const QString &closeLabel,
                        std::function<void()> onClose, std::function<void()> onCorner,
                        QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *cornerButton() const { return m_corner; }

private:
    void closeThen(const std::function<void()> &then);

    Kind m_kind;
    QString m_message;
    QPushButton *m_close = nullptr;
    QPushButton *m_corner = nullptr;
};

} // namespace zara::menu
