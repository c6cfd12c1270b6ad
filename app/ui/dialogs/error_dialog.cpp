#include "ui/dialogs/error_dialog.h"

#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara {

ErrorDialog::ErrorDialog(const QString &message, QWidget *parent)
    : DialogFrame(QMargins(24, 32, 24, 32), parent)
    , m_message(new QLabel(message))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *picture = new PictureWidget(QString::fromLatin1(KitAssets::close), QSizeF(48, 48),
                                      AppColors::of(AppColors::danger));
    m_message->setFont(AppFonts::inter(16, 500));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    body()->addWidget(picture, 0, Qt::AlignHCenter);
    body()->addSpacing(16);
    body()->addWidget(m_message);
    body()->addSpacing(8);
}

} // namespace zara
