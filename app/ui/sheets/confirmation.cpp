/*
 * Builds a question sheet as one column of handle, title, message and two buttons, with sizes
 * scaled by the caller's units. All texts are resolved once in the constructor and never replaced,
 * which is why a language change asks for the sheet to be closed instead of updating its labels.
 */
#include "ui/sheets/confirmation.h"

#include "ui/buttons/box_button.h"
#include "ui/l10n/kit_texts.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/sheets/drag_handle.h"
#include "ui/sheets/sheets_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zara {

namespace {

// The label is created without a parent; adding it to the column later gives it one. QLabel draws
// plain text in the palette's WindowText colour.
QLabel *sheetLabel(const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new PlainLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

Confirmation::Confirmation(RelativeUnit sy, RelativeUnit sx, Options options,
                           const QObject *context, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Only an unset option falls back to the kit's text; a set but empty string is kept and gives
    // an empty label.
    const QString accept = options.acceptText.value_or(KitTexts::text(context, KitText::accept));
    const QString reject = options.rejectText.value_or(KitTexts::text(context, KitText::reject));

    m_title = sheetLabel(options.title, AppFonts::inter(sy(SheetsStyle::titleSize), 600),
                         AppColors::of(AppColors::black));
    m_message =
        sheetLabel(options.message, AppFonts::inter(sy(SheetsStyle::messageSize), 400, true),
                   AppColors::withOpacity(AppColors::black, SheetsStyle::messageOpacity));
    // The buttons take sx before sy, the reverse of this constructor. Both have the same type, so
    // the compiler would not notice a swap.
    m_accept = new BoxButton(options.onAccept, sx, sy, {.label = accept});
    m_reject = new BoxButton(options.onReject, sx, sy,
                             {.label = reject, .borderColor = AppColors::of(AppColors::black)});

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DragHandle);
    column->addSpacing(px(sy(SheetsStyle::handleGap)));
    column->addWidget(m_title);
    column->addSpacing(px(sy(SheetsStyle::titleGap)));
    column->addWidget(m_message);
    column->addSpacing(px(sy(SheetsStyle::acceptGap)));
    column->addWidget(m_accept);
    column->addSpacing(px(sy(SheetsStyle::rejectGap)));
    column->addWidget(m_reject);
    column->addSpacing(px(sy(SheetsStyle::rejectGap)));
}

void Confirmation::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // m_closed keeps what close returned: after true, further language changes are ignored; after
    // false, the next one tries again.
    if (event->type() == QEvent::LanguageChange && !m_closed)
        m_closed = SheetClosing::close(this);
}

} // namespace zara
