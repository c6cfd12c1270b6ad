/*
 * Builds a centred column once, in the constructor. An empty icon or title makes no widget, while
 * the message label is made even for an empty text. The side margins scale with sx, the icon, its
 * gap and the fonts with sy.
 */
#include "ui/scaffold/error_view.h"

#include "ui/assets/picture_widget.h"
#include "ui/scaffold/scaffold_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace zara {

// sy comes before sx, and both have the same type, so swapped arguments would compile unnoticed.
ErrorView::ErrorView(Options options, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    // Layout margins are whole pixels; rounding turns 15.6 into 16, where the cast alone would
    // give 15.
    const int side = int(std::lround(sx(ScaffoldStyle::errorSide)));
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    // Pairs with the stretch at the end: equal shares of the free height keep the group in the
    // middle.
    column->addStretch(1);
    if (!options.icon.isEmpty()) {
        m_icon = new PictureWidget(
            options.icon, QSizeF(sy(ScaffoldStyle::errorIcon), sy(ScaffoldStyle::errorIcon)),
            AppColors::of(ScaffoldStyle::errorText));
        column->addWidget(m_icon, 0, Qt::AlignHCenter);
        column->addSpacing(int(std::lround(sy(ScaffoldStyle::errorIconGap))));
    }
    auto label = [](const QString &text, const QFont &font) {
        auto *l = new PlainLabel(text);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppColors::css(ScaffoldStyle::errorText)));
        return l;
    };
    if (!options.title.isEmpty()) {
        m_title = label(options.title, AppFonts::inter(sy(ScaffoldStyle::errorTitleSize),
                                                       ScaffoldStyle::errorTitleWeight));
        column->addWidget(m_title);
    }
    m_message = label(options.message, AppFonts::inter(sy(ScaffoldStyle::errorMessageSize),
                                                       ScaffoldStyle::errorMessageWeight, true));
    column->addWidget(m_message);
    // Adding the button to the layout makes it a child of this view, which then deletes it.
    if (options.button)
        column->addWidget(options.button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace zara
