/*
 * Shows the first pin of the open conversation in a card and hides itself when there is none.
 * State changes, construction and a switch of conversation all lead to follow(), which refills
 * m_shown and rebuilds the card from it. openList() gives the sheet a copy of m_shown and routes
 * its unpin taps to unpin(). After a successful unpin the list is not edited here; the bloc is
 * asked for it again, and the bar changes when a new state reaches follow().
 */
#include "chatting/screens/pins/pinned_bar.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/pins/pin_media.h"
#include "chatting/screens/pins/pinned_messages_sheet.h"
#include "chatting/screens/text/chat_html_text.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/images/network_picture.h"
#include "ui/navigation/navigator.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

} // namespace

PinnedBar::PinnedBar(Ports ports, qint64 conversationId, RelativeUnit sx, RelativeUnit sy,
                     QWidget *parent)
    : QWidget(parent)
    , m_ports(std::move(ports))
    , m_conversationId(conversationId)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("PinnedBar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(
        int(m_sx(ChattingStyle::pinnedBarSide)), int(m_sy(ChattingStyle::pinnedBarTop)),
        int(m_sx(ChattingStyle::pinnedBarSide)), int(m_sy(ChattingStyle::pinnedBarBottom)));
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("PinnedBarCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card so that the white fill and the rounded corners do not spread to
    // the widgets inside it.
    card->setStyleSheet(QStringLiteral("#PinnedBarCard { background: white; border-radius: %1; }")
                            .arg(cssPx(ChattingStyle::pinnedBarRadius)));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(ChattingStyle::pinnedBarBlur);
    shadow->setOffset(0, 2);
    shadow->setColor(AppColors::of(ChattingStyle::pinnedBarShadow));
    card->setGraphicsEffect(shadow);
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(
        int(m_sx(ChattingStyle::pinnedCardLeft)), int(m_sy(ChattingStyle::pinnedCardPaddingV)),
        int(m_sx(ChattingStyle::pinnedCardRight)), int(m_sy(ChattingStyle::pinnedCardPaddingV)));
    row->setSpacing(int(m_sx(ChattingStyle::pinnedCardGap)));
    auto *icon =
        new PictureWidget(ChattingIcons::resource(ChattingIcons::messageOutline),
                          QSizeF(m_sy(ChattingStyle::pinIcon), m_sy(ChattingStyle::pinIcon)),
                          QColor::fromRgba(ChattingStyle::actionRed));
    icon->setObjectName(QStringLiteral("PinnedBarIcon"));
    row->addWidget(icon);
    auto *column = new QVBoxLayout;
    m_column = column;
    column->setSpacing(int(m_sy(ChattingStyle::pinTextGap)));
    m_first = new PlainLabel;
    m_first->setObjectName(QStringLiteral("PinnedBarFirst"));
    m_first->setFont(AppFonts::inter(m_sy(14), 500));
    // Lets the layout make the label narrower than its text; otherwise a long pin would force the
    // whole bar wider.
    m_first->setMinimumWidth(1);
    m_sender = new PlainLabel;
    m_sender->setObjectName(QStringLiteral("PinnedBarSender"));
    m_sender->setFont(AppFonts::inter(m_sy(12), 400));
    m_sender->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 60%);"));
    m_sender->setWordWrap(true);
    column->addWidget(m_first);
    column->addWidget(m_sender);
    row->addLayout(column, 1);
    MyIconButton::Options list;
    list.icon = QStringLiteral("assets/icons/rail_menu");
    list.color = AppColors::of(ChattingStyle::actionRed);
    list.backgroundColor = AppColors::of(AppColors::transparent);
    list.onTap = [this] { openList(); };
    auto *button = new MyIconButton(m_sy, list);
    button->setObjectName(QStringLiteral("PinnedBarList"));
    m_list = button;
    row->addWidget(button);
    // Hidden until follow() finds a pin to show, and it stays so when there is no pin machine.
    hide();
    if (m_ports.pins) {
        m_ports.pins->listen(this, [this](const PinChatState &state) { follow(state); });
        // Listening covers later states; this call takes in the one already held, so a list loaded
        // earlier shows at once.
        follow(m_ports.pins->state());
    }
}

void PinnedBar::setConversation(qint64 conversationId)
{
    m_conversationId = conversationId;
    // The state held now is judged against the new id, so pins of the previous conversation
    // disappear without waiting for the next state.
    if (m_ports.pins)
        follow(m_ports.pins->state());
}

QList<PinItem> PinnedBar::shownPins() const
{
    return m_shown;
}

QString PinnedBar::firstLine() const
{
    // Gives the text as displayed, so it may be cut with an ellipsis, and it is empty while a
    // picture stands in its place.
    return m_first ? m_first->text() : QString();
}

QString PinnedBar::senderLine() const
{
    return m_sender ? m_sender->text() : QString();
}

QString PinnedBar::firstLineOf(const PinItem &pin) const
{
    const auto texts = ChatTexts::of(this);
    // simplified() folds line breaks and runs of spaces into single spaces, which keeps the result
    // on one line: "a", a line break and " b" become "a b".
    const QString plain =
        ChatHtmlText::documentText(pin.content, ChatHtmlText::RowLength).simplified();
    // Content that holds nothing but tags or spaces also counts as empty. The fallback text is
    // returned without a prefix, even for a file or a video.
    if (pin.content.isEmpty() || plain.isEmpty())
        return texts->text(ChatText::pinnedMessage);
    QString prefix;
    if (pin.type == 4)
        prefix = texts->text(ChatText::file) + QStringLiteral(": ");
    else if (pin.type == 6)
        prefix = QStringLiteral("Video: ");
    return prefix + plain;
}

// Only a loaded, non-empty list of this very conversation shows.
void PinnedBar::follow(const PinChatState &state)
{
    // Cleared before the test, so a loading or failed state, or one of another conversation,
    // leaves the list empty and hides the bar.
    m_shown.clear();
    if (state.kind == PinChatKind::Loaded && state.internalChatId == m_conversationId)
        m_shown = state.pinList.data;
    if (m_shown.isEmpty()) {
        hide();
        return;
    }
    const PinItem &first = m_shown.first();
    const auto texts = ChatTexts::of(this);
    // The old preview goes whatever the new pin is. hide() takes it off the screen at once, while
    // deleteLater() removes the object later from the event loop.
    if (m_thumb) {
        m_column->removeWidget(m_thumb);
        m_thumb->hide();
        m_thumb->deleteLater();
    }
    // A picture shows as a square preview in place of the text; one that cannot be loaded
    // leaves its box empty.
    if (NetworkPicture *picture = pinPicture(first, int(m_sy(50)))) {
        picture->setObjectName(QStringLiteral("PinnedBarThumb"));
        m_thumb = picture;
        // Position 0 puts the picture above the sender line, where the hidden first line would be.
        m_column->insertWidget(0, picture, 0, Qt::AlignLeft);
        m_first->clear();
        m_first->setToolTip(QString());
        m_first->hide();
    } else {
        // A label of at most one pixel has no useful width yet, so the scaled 300 stands in for
        // it. If that comes to 270, the text is cut at 270; a label 25 wide is treated as 40.
        m_first->setText(m_first->fontMetrics().elidedText(
            firstLineOf(first), Qt::ElideRight,
            std::max(40, m_first->width() > 1 ? m_first->width() : int(m_sx(300)))));
        // Carries the uncut line, since the label may show only part of it.
        m_first->setToolTip(OutsideText::toolTip(firstLineOf(first)));
        m_first->show();
    }
    m_sender->setText(first.senderName.isEmpty() ? texts->text(ChatText::messageFromUnknownSender)
                                                 : texts->text(ChatText::messageFrom) +
                                                       QLatin1Char(' ') + first.senderName);
    show();
}

PinnedMessagesSheet *PinnedBar::openList()
{
    if (m_shown.isEmpty())
        return nullptr;
    // The sheet is detached from the bar below and can outlive it, so its callback must not rely
    // on a plain pointer.
    QPointer<PinnedBar> self(this);
    PinnedMessagesSheet::Options options;
    options.pins = m_shown;
    options.sx = m_sx;
    options.sy = m_sy;
    options.onUnpin = [self](int chatId, qint64 messageId) {
        // The answer is ignored because unpin() shows the outcome itself.
        if (self)
            QCoro::connect(self->unpin(chatId, messageId), self.data(), [](bool) {});
    };
    // Looked up now, from the bar's place in the window, and guarded in case the navigator is gone
    // by the time the sheet closes.
    QPointer<Navigator> navigator = Navigator::of(this);
    options.onClose = [navigator] {
        if (navigator)
            navigator->pop();
    };
    // The bar is passed as parent because the sheet's constructor takes its language and window
    // width from there. The parent is removed right after, before the sheet is handed on to be
    // shown.
    auto *sheet = new PinnedMessagesSheet(std::move(options), this);
    sheet->setParent(nullptr);
    sheet->setMinimumHeight(int(m_sy(ChattingStyle::pinSheetMinHeight)));
    auto showing = showAppBottomSheet(this, sheet);
    QCoro::connect(std::move(showing), this, [](const QVariant &) {});
    return sheet;
}

QCoro::Task<bool> PinnedBar::unpin(int chatId, qint64 messageId)
{
    // The bar may be destroyed during the wait. Everything needed afterwards is therefore copied
    // into the coroutine first, and members are reached through self alone.
    QPointer<PinnedBar> self(this);
    auto removePin = m_ports.removePin;
    auto pins = m_ports.pins;
    const auto texts = ChatTexts::of(this);
    bool done = false;
    if (removePin) {
        try {
            // The port takes the message first and the chat second, the reverse of this method.
            // Both are plain integers there, so a mix-up would compile.
            auto removing = removePin(int(messageId), chatId);
            const UnPinModel answer = co_await removing;
            // done stays false without a port, after a refusal and after an exception, and all
            // three lead to the failure toast.
            done = answer.success;
        } catch (const std::exception &error) {
            qWarning().noquote() << "[Chat] the unpin failed:" << error.what();
        }
    }
    const QString text = texts->text(done ? ChatText::success : ChatText::failed);
    // With the bar gone its toast port is out of reach, so the kit's toast takes over.
    if (self)
        self->toast(text, done);
    else
        MyToast::show(text, done ? MyToastType::success : MyToastType::fail);
    // pins is held by this coroutine, so the reload is requested even if the bar no longer exists.
    if (done && pins)
        pins->add(GetPinListEvent{chatId});
    co_return done;
}

void PinnedBar::toast(const QString &text, bool success) const
{
    if (m_ports.toast)
        m_ports.toast(text, success);
    else
        MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
}

} // namespace zara::chatting
