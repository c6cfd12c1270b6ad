#include "ui/dialogs/success_dialog.h"

#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dialogs/dialogs_style.h"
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
        return QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight,
                                                width() - DialogsStyle::successButtonPaddingX);
    }

    QSize sizeHint() const override
    {
        return {int(QFontMetricsF(font()).horizontalAdvance(m_text)) +
                    DialogsStyle::successButtonPaddingX,
                int(QFontMetricsF(font()).height()) + DialogsStyle::successButtonPaddingY};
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
    // The transparent room below lifts the visible dialog by its raise when it is centred.
    outer->setContentsMargins(0, DialogsStyle::successCardTop, 0, DialogsStyle::successRoomBelow);
    outer->setSpacing(0);
    outer->addWidget(m_card);

    auto *card = new QVBoxLayout(m_card);
    card->setContentsMargins(0, DialogsStyle::successCardPadding, 0, 0);
    card->setSpacing(0);
    auto *padded = new QVBoxLayout;
    padded->setContentsMargins(DialogsStyle::successContentSide, DialogsStyle::successContentSide,
                               DialogsStyle::successContentSide,
                               DialogsStyle::successContentBottom);
    padded->addWidget(content);
    card->addLayout(padded);
    auto *divider = new QWidget;
    divider->setFixedHeight(DialogsStyle::successDivider);
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(AppColors::css(AppColors::cardDivider)));
    card->addWidget(divider);

    const QFont buttonFont =
        AppFonts::inter(DialogsStyle::successButtonSize, DialogsStyle::successButtonWeight);
    m_cancel = new CardTextButton(cancelLabel, AppColors::cancelText, [this] { close(false); });
    m_confirm = new CardTextButton(confirmLabel, AppColors::confirmText, [this] { close(true); });
    m_cancel->setFont(buttonFont);
    m_confirm->setFont(buttonFont);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_confirm, 1);
    card->addLayout(row);

    m_picture = new PictureWidget(
        QString::fromLatin1(KitAssets::checkCircle),
        QSizeF(DialogsStyle::successPicture, DialogsStyle::successPicture), std::nullopt, this);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->raise();
}

void SuccessDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centred over the card's top edge.
    const int side = DialogsStyle::successPicture;
    m_picture->setGeometry((width() - side) / 2, 0, side, side);
}

void SuccessDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fillRoundedCard(p, m_card->geometry(), DialogsStyle::successCorner);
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
