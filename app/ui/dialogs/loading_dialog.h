#pragma once

#include "ui/dialogs/dialog_frame.h"

class QLabel;

namespace zara {

// A busy dialog: a spinning circle and, when the message is not empty, the message under it.
// Opened with canDismiss false; whoever opened it pops it when the work ends.
class LoadingDialog final : public DialogFrame
{
    Q_OBJECT
public:
    explicit LoadingDialog(const QString &message = {}, QWidget *parent = nullptr);

    // Null when the message is empty.
    QLabel *messageLabel() const { return m_message; }

private:
    QLabel *m_message = nullptr;
};

} // namespace zara
