#pragma once

#include "ui/dialogs/dialog_frame.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zara::chatting {

// The confirmation dialog of the conversation's actions: a centred title, an optional bold
// second line, an optional field, and "cancel" and "confirm" standing apart on one line. Cancel
// answers false, confirm true; a tap outside answers false.
class ChatConfirmDialog final : public DialogFrame
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        QString boldLine; // shown under the title when not empty
        QString cancel;
        QString confirm;
        bool redButtons = false;    // both buttons in red text
        QLineEdit *field = nullptr; // taken by the dialog
        // When set, confirm calls it and the dialog stays until closeWith (a request that must
        // answer first).
        std::function<void(ChatConfirmDialog *)> onConfirm;
    };

    explicit ChatConfirmDialog(Options options, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *boldLabel() const { return m_bold; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *confirmButton() const { return m_confirm; }

    // Shows the dialog over the window of context; answers whether it was confirmed.
    static QCoro::Task<bool> ask(QWidget *context, Options options);

    // Closes the dialog, answering confirmed.
    void closeWith(bool confirmed);

private:
    std::function<void(ChatConfirmDialog *)> m_onConfirm;

    QLabel *m_title = nullptr;
    QLabel *m_bold = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace zara::chatting
