/*
 * Builds a question sheet in fixed sizes, with a solid accept button above a reject button that is
 * only text. The reject button is a small local class that measures and paints its own label on
 * top of a tap feedback base. Labels and button texts are set once in the constructor, so a
 * language change leads to a request to close the sheet rather than to new texts.
 */
#include "ui/sheets/confirmation_v2.h"

#include "ui/buttons/solid_button_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/l10n/kit_texts.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/sheets/sheets_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zara {

namespace {

// A full-width text button: its label centred, black, with a light ripple.
class TextButton final : public TapFeedbackWidget
{
public:
    TextButton(const QString &text, std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Ripple)
        , m_text(text)
    {
        setOnTap(std::move(onTap));
        // The button stretches across the column, while its height stays at what sizeHint gives.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(AppFonts::inter(SheetsStyle::v2RejectSize, SheetsStyle::v2RejectWeight));
        // The text is painted and not held by a child label, so assistive tools need it as the
        // accessible name.
        setAccessibleName(text);
    }

    QString text() const { return m_text; }

    // Uses the font set in the constructor, the same one paintContent draws with, so the measured
    // and the drawn text agree. Each padding is added once and is therefore the total for both
    // sides: the centred label gets half of it on either side.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(m_text) + SheetsStyle::v2RejectPaddingX,
                metrics.height() + SheetsStyle::v2RejectPaddingY};
    }

protected:
    void paintContent(QPainter &p) override
    {
        p.setFont(font());
        p.setPen(AppColors::of(AppColors::black));
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// Takes a plain QRgb and converts it here, so callers pass style constants directly. Alignment is
// left at the label's default.
QLabel *v2Label(const QString &text, const QFont &font, QRgb color)
{
    auto *label = new PlainLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::of(color));
    label->setPalette(palette);
    return label;
}

} // namespace

ConfirmationV2::ConfirmationV2(Options options, const QObject *context, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_title = v2Label(options.title,
                      AppFonts::inter(SheetsStyle::v2TitleSize, SheetsStyle::v2TitleWeight),
                      AppColors::black);
    m_message = v2Label(options.message,
                        AppFonts::inter(SheetsStyle::v2MessageSize, SheetsStyle::v2MessageWeight),
                        SheetsStyle::v2MessageColor);
    m_accept = new SolidButtonWidget({.label = KitTexts::text(context, KitText::accept),
                                      .onTap = options.onAccept,
                                      .borderRadius = SheetsStyle::v2ButtonRadius});
    // Kept as a TapFeedbackWidget because TextButton is known only in this source file; users of
    // rejectButton see just the base class.
    m_reject = new TextButton(KitTexts::text(context, KitText::reject), options.onReject);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(SheetsStyle::v2Gap);
    column->addWidget(m_message);
    column->addSpacing(SheetsStyle::v2ButtonGap);
    column->addWidget(m_accept);
    // No spacing is added between the buttons; the vertical padding in the text button's height
    // keeps its label away from the one above.
    column->addWidget(m_reject);
}

void ConfirmationV2::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The flag is set from the result of close, so one successful request is enough however many
    // language events follow.
    if (event->type() == QEvent::LanguageChange && !m_closed)
        m_closed = SheetClosing::close(this);
}

} // namespace zara
