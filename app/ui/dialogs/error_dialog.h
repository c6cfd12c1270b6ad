#pragma once

#include "ui/dialogs/dialog_frame.h"

class QLabel;

namespace zara {

// An error message: the kit's red close picture over the message, as wide as the window allows.
// It has no button; the user closes it by clicking outside or with Escape.
class ErrorDialog final : public DialogFrame
{
    Q_OBJECT
public:
    explicit ErrorDialog(const QString &message, QWidget *parent = nullptr);

    QLabel *messageLabel() const { return m_message; }

private:
    QLabel *m_message;
};

} // namespace zara
