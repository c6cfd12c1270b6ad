/*
 * Builds a column of a tinted close picture and a wrapping, centred message inside the common
 * dialog frame. Everything is set up in the constructor; painting and mouse handling come from the
 * frame.
 */
#include "ui/dialogs/error_dialog.h"

#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/dialogs/dialogs_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara {

ErrorDialog::ErrorDialog(const QString &message, QWidget *parent)
    : DialogFrame(QMargins(DialogsStyle::messagePaddingX, DialogsStyle::messagePaddingY,
                           DialogsStyle::messagePaddingX, DialogsStyle::messagePaddingY),
                  parent)
    , m_message(new PlainLabel(message))
{
    // Expanding asks for the full width on offer, which gives the message room before it wraps.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *picture =
        new PictureWidget(QString::fromLatin1(KitAssets::close),
                          QSizeF(DialogsStyle::errorPicture, DialogsStyle::errorPicture),
                          AppColors::of(AppColors::danger));
    m_message->setFont(AppFonts::inter(DialogsStyle::messageSize, DialogsStyle::messageWeight));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // The alignment centres the picture instead of letting the column stretch it.
    body()->addWidget(picture, 0, Qt::AlignHCenter);
    body()->addSpacing(DialogsStyle::messageGap);
    body()->addWidget(m_message);
    // Adds to the frame's lower padding, leaving 32 + 8 = 40 pixels under the message.
    body()->addSpacing(DialogsStyle::errorBottomGap);
}

} // namespace zara
