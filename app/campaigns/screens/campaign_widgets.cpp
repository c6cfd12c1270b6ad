/*
 * Builds the pieces the campaign screens share: styled labels, buttons and tick boxes, a painted
 * background, a scrolling page frame, decision toasts and three modal dialogs. The dialogs are
 * assembled from one frame helper and one button helper, whose clicks pop the navigator with a
 * value. That value comes back through the task of showAppDialog, and the two asking coroutines
 * reduce it to a bool. Widgets are created without a parent and get one when a layout or the
 * dialog call takes them in.
 */
#include "campaigns/screens/campaign_widgets.h"

#include "campaigns/approvals/campaign_decisions.h"
#include "campaigns/localization/campaign_texts.h"
#include "campaigns/screens/campaigns_style.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using S = CampaignsStyle;

// A flat button that a person taps in a dialog; it answers value by closing the dialog.
QPushButton *dialogButton(QWidget *dialog, const QString &label, QRgb fill, QRgb ink,
                          const QVariant &value, const char *name)
{
    auto *button = new QPushButton(label);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(S::buttonHeight);
    // The border is green whatever the fill, so a white button still shows an outline beside a
    // green one.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px "
                                         "solid %3; border-radius: %4; font-size: %5; "
                                         "font-weight: bold; padding: 0 %6; }")
                              .arg(campaignCss(fill), campaignCss(ink), campaignCss(S::green),
                                   cssPx(S::buttonRadius), cssPx(S::textFont),
                                   cssPx(S::dialogButtonPaddingX)));
    // The navigator is looked up at click time because the dialog is not yet shown while its
    // buttons are being built. With the dialog gone or no navigator found, the click does nothing.
    QPointer<QWidget> owner(dialog);
    QObject::connect(button, &QPushButton::clicked, dialog, [owner, value] {
        if (Navigator *navigator = owner ? Navigator::of(owner) : nullptr)
            navigator->pop(value);
    });
    return button;
}

// The frame every campaign dialog shares: a close picture at the top right, then the content.
DialogFrame *campaignDialogFrame(const char *name, const char *closeIcon, QVBoxLayout *&content)
{
    // The margins run left, top, right, bottom. The right one is smaller in role than the left: it
    // only sets the close picture's distance from the edge, and the content adds its own below.
    auto *frame = new DialogFrame(QMargins(S::side, S::dialogTop, S::dialogEnd, S::side));
    frame->setObjectName(QLatin1String(name));
    frame->setFixedWidth(S::dialogWidth);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    auto *close = new QPushButton;
    close->setObjectName(QStringLiteral("campaignDialogClose"));
    close->setCursor(Qt::PointingHandCursor);
    close->setFlat(true);
    close->setFixedSize(S::dialogClose, S::dialogClose);
    close->setIconSize(QSize(S::dialogClose, S::dialogClose));
    close->setIcon(
        QIcon(KitAssets::pixmap(QLatin1String(closeIcon), QSizeF(S::dialogClose, S::dialogClose))));
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    QPointer<QWidget> owner(frame);
    QObject::connect(close, &QPushButton::clicked, frame, [owner] {
        // Closing by the picture answers false, the same as the refusing button, so callers need
        // no third case.
        if (Navigator *navigator = owner ? Navigator::of(owner) : nullptr)
            navigator->pop(false);
    });
    top->addWidget(close);
    frame->body()->addLayout(top);
    // Handed back through the reference parameter for the caller to fill. Its right margin adds to
    // the frame's, so if dialogEnd were 10, the content would end 20 from the edge and the close
    // picture 10.
    content = new QVBoxLayout;
    content->setContentsMargins(0, 0, S::dialogEnd, 0);
    content->setSpacing(S::dialogGap);
    frame->body()->addLayout(content);
    return frame;
}

} // namespace

// Opaque colours become "#rrggbb" and others "#aarrggbb", the alpha-first order that Qt style
// sheets read. So 0xff00ff00 gives "#00ff00" and 0x8000ff00 gives "#8000ff00".
QString campaignCss(QRgb color)
{
    const QColor c = QColor::fromRgba(color);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QLabel *campaignLabel(const QString &text, int size, QRgb color, bool bold)
{
    auto *label = new PlainLabel(text);
    // Without bold the third placeholder is filled with an empty string, leaving the weight to the
    // inherited font.
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2; %3 background: transparent;")
                             .arg(campaignCss(color), cssPx(size),
                                  bold ? QStringLiteral("font-weight: bold;") : QString()));
    return label;
}

QPushButton *campaignActionButton(const QString &icon, const QString &label, QRgb fill, int width)
{
    auto *button = new QPushButton(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(width, S::buttonHeight);
    button->setIconSize(QSize(S::buttonIcon, S::buttonIcon));
    button->setIcon(
        QIcon(KitAssets::pixmap(icon, QSizeF(S::buttonIcon, S::buttonIcon), QColor(Qt::white))));
    // The disabled rule replaces only the fill, so the radius and white text stay as they are when
    // a caller disables the button.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                       "%2; font-size: %3; font-weight: bold; }"
                       "QPushButton:disabled { background: %4; }")
            .arg(campaignCss(fill), cssPx(S::buttonRadius), cssPx(S::textFont),
                 campaignCss(S::grey)));
    return button;
}

QCheckBox *campaignTickBox(const char *name)
{
    auto *box = new QCheckBox;
    box->setObjectName(QLatin1String(name));
    box->setCursor(Qt::PointingHandCursor);
    // One argument fills both places of %1, which keeps the indicator square: 20 would give a
    // width and a height of 20px.
    box->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(S::checkBox));
    return box;
}

// Has to be called from the widget's own paintEvent, since it opens a painter on that widget. The
// solid fill comes first, so the page has a background even when the picture cannot be loaded.
void paintCampaignBackground(QWidget *widget)
{
    QPainter painter(widget);
    painter.fillRect(widget->rect(), QColor::fromRgba(S::background));
    // Decoded and scaled once per size, not at every paint.
    static QPixmap picture;
    // Starts as an invalid size that no widget has, so the first paint loads the picture. The
    // cache is shared by all callers and holds one size, the last one painted. The size is stored
    // even when loading gives a null pixmap, so a failed load is not repeated until the size
    // changes.
    static QSize pictureSize;
    if (pictureSize != widget->size()) {
        picture = KitAssets::pixmap(QLatin1String(S::backgroundImage), widget->size());
        pictureSize = widget->size();
    }
    if (!picture.isNull()) {
        // The picture is blended at 35 percent over the fill, so 65 percent of the background
        // colour remains under an opaque pixel.
        painter.setOpacity(0.35);
        painter.drawPixmap(widget->rect(), picture);
    }
}

// Gives the page a fixed app bar above a scrolling body and returns the body's layout, to which
// the caller adds its rows. The page must not have a layout yet, because a widget accepts just
// one.
QVBoxLayout *addApprovalFrame(QWidget *page, const QString &title, const QString &name)
{
    using S = CampaignsStyle;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppbarCustom1(title, S::black, S::white, {}));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Transparent so that whatever the page paints behind stays visible. The name becomes part of
    // a selector, "Foo" giving "#FooBody", so it has to be usable as a style sheet id and match
    // the object name set below.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, #%1Body { background: transparent; }").arg(name));
    auto *content = new QWidget;
    content->setObjectName(name + QStringLiteral("Body"));
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(S::side, S::side, S::side, S::side);
    body->setSpacing(S::rowGap);
    // The content already has its layout here, as QScrollArea requires. The stretch of 1 below
    // then gives the scroll area the height the app bar leaves.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    return body;
}

void clearCampaignColumn(QVBoxLayout *column)
{
    // Taking index 0 until it returns null empties the layout, and each taken item is then ours to
    // delete.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deleting a layout item does not delete its widget, so that is done separately. It is
            // deferred because the call may come from a signal of a widget in this very column;
            // hiding it first keeps the old row from showing beside new ones until the event loop
            // runs.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Closes the route that holds the screen, wherever it stands in the navigator's list. Returns
// false when there is no navigator or no route contains the screen, so the caller can tell that
// nothing was closed.
bool closeOwnPage(QWidget *screen)
{
    Navigator *navigator = screen ? Navigator::of(screen) : nullptr;
    if (!navigator)
        return false;
    for (Route *route : navigator->routes()) {
        QWidget *view = route->view();
        // The screen may be the route's view itself or sit deeper inside it. isAncestorOf does not
        // count a widget as its own ancestor, hence the separate equality test.
        if (view && (view == screen || view->isAncestorOf(screen))) {
            Navigator::closeRoute(route);
            // Returning at once avoids going on through the routes after one was closed.
            return true;
        }
    }
    return false;
}

void toastDecision(const DecisionOutcome &outcome, const CampaignTexts &texts)
{
    switch (outcome.kind) {
    case DecisionOutcome::Kind::Accepted:
        MyToast::show(texts.text(CampaignText::success), MyToastType::success,
                      MyToastDurationType::short_);
        return;
    case DecisionOutcome::Kind::Refused:
        // A refusal shows the message it came with, for the longer duration, and the general text
        // only when that message is empty.
        MyToast::show(outcome.message.isEmpty() ? texts.text(CampaignText::unachievable)
                                                : outcome.message,
                      MyToastType::fail, MyToastDurationType::long_);
        return;
    case DecisionOutcome::Kind::Failed:
        // Leaves the switch for the general failure toast below; a message in the outcome is not
        // shown in this case.
        break;
    }
    MyToast::show(texts.text(CampaignText::unachievable), MyToastType::fail,
                  MyToastDurationType::short_);
}

// Resolves to true only for the yes button. The no button and the close picture pop false, and an
// invalid QVariant also converts to false, so a dialog that ends without an answer never counts as
// consent.
QCoro::Task<bool> askCampaignConfirmation(QWidget *context, const CampaignTexts &texts,
                                          QString question)
{
    QVBoxLayout *content = nullptr;
    DialogFrame *dialog = campaignDialogFrame("CampaignConfirmDialog", S::closeIcon, content);
    content->addWidget(new PictureWidget(QLatin1String(S::noticeIcon),
                                         QSizeF(S::dialogIcon, S::dialogIcon),
                                         QColor::fromRgba(S::green)),
                       0, Qt::AlignHCenter);
    auto *label = campaignLabel(question, S::textFont, S::black, true);
    label->setObjectName(QStringLiteral("campaignDialogText"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    content->addWidget(label);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(dialogButton(dialog, texts.text(CampaignText::no), S::white, S::green, false,
                                    "campaignDialogNo"));
    buttons->addWidget(dialogButton(dialog, texts.text(CampaignText::yes), S::green, S::white, true,
                                    "campaignDialogYes"));
    content->addLayout(buttons);
    auto answering = showAppDialog(context, dialog, true);
    // The texts reference is read only before this suspension. Code added after it must not use
    // texts, since the caller's object may be gone by the time the person answers.
    const QVariant answer = co_await answering;
    co_return answer.toBool();
}

// The bool tells whether send was tapped, while the text travels through the shared string, which
// must not be null. An empty text also resolves to true, so a caller that needs a reason has to
// check the string itself.
QCoro::Task<bool> askRejectionReason(QWidget *context, const CampaignTexts &texts,
                                     std::shared_ptr<QString> reason)
{
    QVBoxLayout *content = nullptr;
    DialogFrame *dialog = campaignDialogFrame("CampaignReasonDialog", S::closeRedIcon, content);
    auto *title =
        campaignLabel(texts.text(CampaignText::reasonForRejection), S::titleFont, S::black, true);
    title->setAlignment(Qt::AlignCenter);
    content->addWidget(title);
    auto *field = new QPlainTextEdit;
    field->setObjectName(QStringLiteral("campaignReasonField"));
    field->setPlaceholderText(texts.text(CampaignText::reasonForRejection));
    field->setPlainText(*reason);
    // The height limits follow the line spacing instead of fixed pixels: at a spacing of 20, one
    // more line in either limit adds 20. Beyond the maximum the field scrolls.
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * S::reasonMinLines + S::reasonSlack);
    field->setMaximumHeight(line * S::reasonMaxLines + S::reasonSlack);
    field->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: "
                       "%3; font-size: %2; background: white; color: black; }")
            .arg(campaignCss(S::grey), cssPx(S::textFont), cssPx(S::reasonRadius)));
    // Every edit is written back at once, so the text is available after the dialog and its field
    // are destroyed. It also survives a cancel: passing the same string again fills the field with
    // the earlier draft. The captured pointer keeps the string alive as long as the connection.
    QObject::connect(field, &QPlainTextEdit::textChanged, field,
                     [field, reason] { *reason = field->toPlainText(); });
    content->addWidget(field);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(dialogButton(dialog, texts.text(CampaignText::close), S::white, S::green,
                                    false, "campaignDialogNo"));
    buttons->addWidget(dialogButton(dialog, texts.text(CampaignText::send), S::green, S::white,
                                    true, "campaignDialogYes"));
    content->addLayout(buttons);
    auto answering = showAppDialog(context, dialog, true);
    const QVariant answer = co_await answering;
    co_return answer.toBool();
}

// Returns without waiting for the dialog to close, so it can be called from ordinary functions as
// well as coroutines. The value popped by its button is ignored.
void showCampaignMessage(QWidget *context, const CampaignTexts &texts, const QString &message)
{
    QVBoxLayout *content = nullptr;
    DialogFrame *dialog = campaignDialogFrame("CampaignMessageDialog", S::closeRedIcon, content);
    content->addWidget(new PictureWidget(QLatin1String(S::wrongIcon),
                                         QSizeF(S::dialogIcon, S::dialogIcon),
                                         QColor::fromRgba(S::red)),
                       0, Qt::AlignHCenter);
    auto *label = campaignLabel(message, S::textFont, S::black, true);
    label->setObjectName(QStringLiteral("campaignDialogText"));
    label->setAlignment(Qt::AlignCenter);
    content->addWidget(label);
    content->addWidget(dialogButton(dialog, texts.text(CampaignText::close), S::white, S::green,
                                    false, "campaignDialogNo"));
    auto showing = showAppDialog(context, dialog, true);
    // Takes over the task so the result is received without a coroutine here. The dialog is the
    // context object, and the callback is empty because closing calls for no further step.
    QCoro::connect(std::move(showing), dialog, [](const QVariant &) {});
}

} // namespace zara::campaigns
