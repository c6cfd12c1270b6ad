#include "ui/dialogs/loading_dialog.h"

#include "ui/dialogs/circular_spinner.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara {

LoadingDialog::LoadingDialog(const QString &message, QWidget *parent)
    : DialogFrame(QMargins(24, 32, 24, 32), parent)
{
    setMinimumWidth(280);
    body()->addWidget(new CircularSpinner(4.0), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        m_message = new QLabel(message);
        m_message->setFont(AppFonts::inter(16, 500));
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setWordWrap(true);
        body()->addSpacing(16);
        body()->addWidget(m_message);
    }
}

} // namespace zara
