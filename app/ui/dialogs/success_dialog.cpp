#include "ui/dialogs/success_dialog.h"

#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/navigation/navigator.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/rounded_card.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace zara {

namespace {

constexpr int kCardTop = 32;      // the card starts this far below the dialog's top
constexpr int kPicture = 64;      // the check-circle picture, over the card's top edge
constexpr int kSuccessRaise = 32; // the whole dialog sits this much above the centre
constexpr int kSuccessRadius = 16;

// One of the two text buttons of the card: one line, cut with an ellipsis.
class CardTextButton final : public TapFeedbackWidget
{
public:
    CardTextButton(QString text, QRgb color, std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Ripple)
        , m_text(std::move(text))
        , m_color(AppColors::of(color))
    {
        setOnTap(std::move(onTap));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(m_text);
    }

    QString shownText() const
    {
        return QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width() - 16);
    }

    QSize sizeHint() const override
    {
        return {int(QFontMetricsF(font()).horizontalAdvance(m_text)) + 16,
                int(QFontMetricsF(font()).height()) + 40};
    }

protected:
    void paintContent(QPainter &p) override
    {
        p.setFont(font());
        p.setPen(m_color);
        p.drawText(rect(), Qt::AlignCenter, shownText());
    }

private:
    QString m_text;
    QColor m_color;
};

} // namespace

SuccessDialog::SuccessDialog(QWidget *content, const QString &cancelLabel,
                             const QString &confirmLabel, std::function<void()> onConfirm,
                             QWidget *parent)
    : QWidget(parent)
    , m_card(new QWidget)
    , m_onConfirm(std::move(onConfirm))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *outer = new QVBoxLayout(this);
    // The transparent room below lifts the visible dialog by kSuccessRaise when it is centred.
    outer->setContentsMargins(0, kCardTop, 0, 2 * kSuccessRaise);
    outer->setSpacing(0);
    outer->addWidget(m_card);

    auto *card = new QVBoxLayout(m_card);
    card->setContentsMargins(0, 16, 0, 0);
    card->setSpacing(0);
    auto *padded = new QVBoxLayout;
    padded->setContentsMargins(24, 24, 24, 16);
    padded->addWidget(content);
    card->addLayout(padded);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(AppColors::css(AppColors::cardDivider)));
    card->addWidget(divider);

    const QFont buttonFont = AppFonts::inter(17, 600);
    m_cancel = new CardTextButton(cancelLabel, AppColors::cancelText, [this] { close(false); });
    m_confirm = new CardTextButton(confirmLabel, AppColors::confirmText, [this] { close(true); });
    m_cancel->setFont(buttonFont);
    m_confirm->setFont(buttonFont);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_confirm, 1);
    card->addLayout(row);

    m_picture = new PictureWidget(QString::fromLatin1(KitAssets::checkCircle),
                                  QSizeF(kPicture, kPicture), std::nullopt, this);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->raise();
}

void SuccessDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centred over the card's top edge.
    m_picture->setGeometry((width() - kPicture) / 2, 0, kPicture, kPicture);
}

void SuccessDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fillRoundedCard(p, m_card->geometry(), kSuccessRadius);
}

void SuccessDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_card->geometry().contains(event->position().toPoint()))
        event->accept();
    else
        event->ignore();
}

void SuccessDialog::close(bool confirmed)
{
    // Closing first: one pop of the navigator that shows the dialog, then the confirmation.
    auto onConfirm = m_onConfirm;
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
    if (confirmed && onConfirm)
        onConfirm();
}

} // namespace zara
