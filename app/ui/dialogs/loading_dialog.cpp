/*
 * Places a spinner, and a message if there is one, in the common dialog frame.
 */
#include "ui/dialogs/loading_dialog.h"

#include "ui/dialogs/circular_spinner.h"
#include "ui/dialogs/dialogs_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara {

LoadingDialog::LoadingDialog(const QString &message, QWidget *parent)
    : DialogFrame(QMargins(DialogsStyle::messagePaddingX, DialogsStyle::messagePaddingY,
                           DialogsStyle::messagePaddingX, DialogsStyle::messagePaddingY),
                  parent)
{
    // Without a message the spinner and side padding alone would ask for only 36 + 2 * 24 = 84
    // pixels.
    setMinimumWidth(DialogsStyle::minWidth);
    body()->addWidget(new CircularSpinner(DialogsStyle::spinnerStroke), 0, Qt::AlignHCenter);
    // With an empty text neither label nor gap is added, so the spinner stays evenly padded and
    // m_message stays null.
    if (!message.isEmpty()) {
        m_message = new PlainLabel(message);
        m_message->setFont(AppFonts::inter(DialogsStyle::messageSize, DialogsStyle::messageWeight));
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setWordWrap(true);
        body()->addSpacing(DialogsStyle::messageGap);
        body()->addWidget(m_message);
    }
}

} // namespace zara
