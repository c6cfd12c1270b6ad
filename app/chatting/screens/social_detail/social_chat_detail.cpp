/*
 * Shows one social conversation: a header, a toolbar, the message list, a reply strip, a quota
 * banner and the composer, stacked in one column. Sends, replies and paging go to the model, whose
 * changed signal leads to onChanged, and that redraws the parts from the model's data. Messages
 * run from newest to oldest, so row 0 is the newest; the rows last handed to the list are kept,
 * and the next ones are compared with them so that small changes need no full reset. The model is
 * opened only once all the widgets exist, and closed when the page is destroyed.
 */
#include "chatting/screens/social_detail/social_chat_detail.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/actions/link_to_customer.h"
#include "chatting/screens/actions/social_chat_toolbar.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/list/chat_shimmer.h"
#include "chatting/screens/social_detail/social_chat_item.h"
#include "chatting/screens/social_detail/thumbnail_label.h"
#include "chatting/screens/text/chat_html_text.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat_detail/strong_text.h"
#include "ui/assets/kit_assets.h"
#include "ui/dates/date_time_extension.h"
#include "ui/images/my_network_avatar.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/scaffold/error_view.h"
#include "ui/text/plain_label.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// Replaces an empty scale with one that returns its input (14 stays 14), so the rest of the page
// can call m_sy and m_sx without testing them.
RelativeUnit orIdentity(RelativeUnit unit)
{
    return unit ? unit : RelativeUnit([](double v) { return v; });
}

// Sets both colour roles because plain widgets paint their background from Window and item or
// scroll viewports from Base. Without auto-fill a child widget would let its parent show through.
void fill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Fixes the format to plain text, so that angle brackets in a name or a message are shown as typed
// and not taken for rich text.
QLabel *plainLabel(const QString &text, QWidget *parent, const QString &style)
{
    auto *label = new PlainLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(style);
    return label;
}

} // namespace

// The order matters here: onChanged uses the header, list, strip and banner without null checks,
// so all of them are built before the model's signal is connected and the model is opened.
SocialChatDetail::SocialChatDetail(ConversationInfo conversation, SocialChatDetailDeps deps,
                                   RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_sy(orIdentity(std::move(sy)))
    , m_sx(orIdentity(std::move(sx)))
    , m_deps(std::move(deps))
{
    // Backgrounds come from palettes: a style sheet here would style every bubble below it.
    fill(this, Qt::white);
    // The conversation is moved into the model, so from here on it is read back through
    // m_model->conversation(). The model is a child of the page and is deleted with it.
    m_model = new SocialChatDetailModel(std::move(conversation), m_deps.calls, m_deps.list,
                                        m_deps.shell.get(), this);

    auto bubbles = std::make_shared<SocialBubbleContext>();
    bubbles->sy = m_sy;
    bubbles->sx = m_sx;
    bubbles->shell = m_deps.shell.get();
    bubbles->thumbs = m_deps.thumbs;
    // The context is shared with each bubble and can be held longer than the page lives, so its
    // callbacks keep a weak pointer and do nothing once the page is gone.
    QPointer<SocialChatDetail> self(this);
    bubbles->reply = [self](const ConversationDetail &m) {
        if (self)
            self->m_model->reply(m);
    };
    bubbles->quote = [self](const ConversationDetail &m) {
        if (self)
            self->onQuote(m);
    };
    bubbles->resend = [self](const ConversationDetail &m) {
        if (self)
            self->m_model->resendMessage(m);
    };
    // A missing cache and a page that is gone both read as an empty list here, so the caller has a
    // single case to handle.
    bubbles->cached = [self]() {
        return self ? self->m_model->cachedMessages().value_or(QList<ConversationDetail>{})
                    : QList<ConversationDetail>{};
    };
    // Takes over the page it is given: the page goes into a route, or is deleted when there is no
    // navigator to push it on, since nobody else would free it.
    bubbles->openPage = [self](QWidget *page) {
        Navigator *navigator = self ? Navigator::of(self) : nullptr;
        if (!navigator) {
            delete page;
            return;
        }
        auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
        QCoro::connect(std::move(pushing), self.data(), [](const QVariant &) {});
    };
    m_bubbles = bubbles;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the background to the header itself; a bare rule would also reach the
    // labels and buttons inside it.
    header->setStyleSheet(QStringLiteral("#header { background: %1; }")
                              .arg(ChattingStyle::hex(ChattingStyle::socialHeaderFill)));
    header->setFixedHeight(int(m_sy(ChattingStyle::socialHeaderHeight)));
    buildHeader(header);
    column->addWidget(header);
    // Starts hidden; refreshHeader shows it whenever the model's utilities flag is set.
    m_toolbar = new SocialChatToolbar(this, m_sy, m_sx, this);
    m_toolbar->hide();
    column->addWidget(m_toolbar);

    // The message area: the list, or a placeholder, with the chip and the scroll-down button.
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("area"));
    fill(m_area, AppColors::of(ChattingStyle::socialAreaFill));
    auto *areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new LazyListView(m_area);
    // Messages come newest first, so the reversed list puts row 0 at the bottom and grows upwards
    // into the past.
    m_list->setReversed(true);
    fill(m_list->viewport(), AppColors::of(ChattingStyle::socialAreaFill));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setRowBuilder([this](int index) { return buildRow(index); });
    areaLayout->addWidget(m_list);
    connect(m_list, &LazyListView::visibleRowsChanged, this, &SocialChatDetail::onScrolled);

    // The chip and the scroll-down button are children of the area but not in its layout: they
    // float over the list, so they are placed by hand in resizeEvent and raised when shown.
    m_chip = plainLabel(QString(), m_area,
                        QStringLiteral("background: rgba(200,200,200,0.8); color: black; "
                                       "border-radius: %1; padding: %2 %3;")
                            .arg(cssPx(ChattingStyle::dateFloatRadius),
                                 cssPx(ChattingStyle::dateFloatPaddingV),
                                 cssPx(ChattingStyle::dateFloatPaddingH)));
    m_chip->hide();
    m_scrollDown = new QToolButton(m_area);
    m_scrollDown->setText(QStringLiteral("\u2193"));
    m_scrollDown->setFixedSize(ChattingStyle::scrollDownSize, ChattingStyle::scrollDownSize);
    m_scrollDown->setStyleSheet(
        QStringLiteral("QToolButton { background: white; color: red; "
                       "border-radius: %1; font-size: %2; }")
            .arg(cssPx(ChattingStyle::scrollDownSize / 2), cssPx(ChattingStyle::scrollDownFont)));
    m_scrollDown->hide();
    connect(m_scrollDown, &QToolButton::clicked, this,
            [this] { m_list->scrollToIndex(0, 0, 320); });
    column->addWidget(m_area, 1);

    m_replyStrip = new QWidget(this);
    m_replyStrip->setObjectName(QStringLiteral("reply"));
    m_replyStrip->setAttribute(Qt::WA_StyledBackground);
    m_replyStrip->setStyleSheet(QStringLiteral("#reply { background: white; }"));
    auto *replyRow = new QHBoxLayout(m_replyStrip);
    replyRow->setContentsMargins(
        int(m_sx(ChattingStyle::replyStripSide)), int(m_sy(ChattingStyle::replyStripPaddingV)),
        int(m_sx(ChattingStyle::replyStripSide)), int(m_sy(ChattingStyle::replyStripPaddingV)));
    auto *replyTexts = new QVBoxLayout;
    m_replyTitle = plainLabel(
        {}, m_replyStrip,
        QStringLiteral("color: black; font-weight: 500; font-size: %1px;").arg(m_sy(14)));
    m_replyBody = plainLabel(
        {}, m_replyStrip, QStringLiteral("color: rgba(0,0,0,0.4); font-size: %1px;").arg(m_sy(14)));
    replyTexts->addWidget(m_replyTitle);
    replyTexts->addSpacing(ChattingStyle::replyTextGap);
    replyTexts->addWidget(m_replyBody);
    replyRow->addLayout(replyTexts, 1);
    // Left empty here; refreshReplyStrip puts a thumbnail in it when the message replied to has
    // one.
    m_replyThumbSlot = new QHBoxLayout;
    replyRow->addLayout(m_replyThumbSlot);
    auto *cancel = new QToolButton(m_replyStrip);
    cancel->setObjectName(QStringLiteral("cancelReply"));
    cancel->setText(QStringLiteral("\u2297"));
    cancel->setStyleSheet(QStringLiteral("QToolButton { border: none; color: rgba(0,0,0,0.4); "
                                         "font-size: %1px; }")
                              .arg(m_sy(20)));
    connect(cancel, &QToolButton::clicked, this, [this] { m_model->cancelReply(); });
    replyRow->addWidget(cancel);
    m_replyStrip->hide();
    column->addWidget(m_replyStrip);

    m_banner = new QWidget(this);
    m_banner->setObjectName(QStringLiteral("quota"));
    m_banner->setAttribute(Qt::WA_StyledBackground);
    auto *bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(
        int(m_sx(ChattingStyle::bannerSide)), int(m_sy(ChattingStyle::bannerPaddingV)),
        int(m_sx(ChattingStyle::bannerSide)), int(m_sy(ChattingStyle::bannerPaddingV)));
    m_bannerText = new PlainLabel(m_banner);
    // This label is given HTML, which refreshBanner builds from escaped text plus its own bold
    // tags. Text set on it from anywhere else has to be escaped in the same way.
    OutsideText::markSanitisedHtml(m_bannerText);
    m_bannerText->setWordWrap(true);
    bannerRow->addWidget(m_bannerText);
    m_banner->hide();
    column->addWidget(m_banner);

    MyChatTextField::Operations operations;
    operations.onSend = [self](const QString &text) {
        if (!self)
            return;
        auto *model = self->m_model;
        // The task holds its own copy of the text and only a weak pointer to the model, so a send
        // that starts after the page is gone does nothing.
        spawn([model = QPointer(model), text]() -> QCoro::Task<> {
            if (model)
                co_await model->sendMessage(text);
        });
    };
    m_composer = new MyChatTextField(operations, m_sy, m_sx, m_deps.composer, this);
    column->addWidget(m_composer);

    connect(m_model, &SocialChatDetailModel::changed, this, &SocialChatDetail::onChanged);
    // Choosing a message to reply to moves the focus to the composer, so the answer can be typed
    // at once.
    connect(m_model, &SocialChatDetailModel::replyRequested, this,
            [this] { m_composer->textField()->setFocus(); });
    if (m_deps.list) {
        // A finished block of this very conversation leaves for the first page, and nothing more
        // is drawn on a page that is being left. Other states matter only while the model has no
        // messages of its own, because the rows then come from the cache.
        m_deps.list->listen(this, [this](const SocialChatState &state) {
            if (state.kind == SocialChatKind::BlockDone &&
                state.conversation.id == m_model->conversation().id) {
                if (Navigator *navigator = Navigator::of(this))
                    navigator->popUntilFirst();
                return;
            }
            if (m_model->data().messages.isEmpty())
                refreshList();
        });
    }
    // The explicit onChanged gives the page its first content even if opening the model signals no
    // change.
    m_model->open();
    onChanged();
}

// The model is still alive at this point, since child objects are deleted only after this body has
// run.
SocialChatDetail::~SocialChatDetail()
{
    m_model->close();
}

// Builds the header's widgets once and reads the conversation from the model, which therefore has
// to exist already. The phone list and the menu's glyph stay empty until refreshHeader fills them.
void SocialChatDetail::buildHeader(QWidget *header)
{
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(
        int(m_sx(ChattingStyle::socialHeaderSide)), int(m_sy(ChattingStyle::socialHeaderPaddingV)),
        int(m_sx(ChattingStyle::socialHeaderSide)), int(m_sy(ChattingStyle::socialHeaderPaddingV)));
    row->setSpacing(int(m_sx(ChattingStyle::socialHeaderGap)));
    const ConversationInfo &c = m_model->conversation();
    MyNetworkAvatar::Options avatar;
    avatar.url = c.avatar.user;
    avatar.badgeUrl = c.avatar.type;
    avatar.name = c.name;
    avatar.size = 50;
    avatar.showImageOnTap = true;
    row->addWidget(new MyNetworkAvatar(m_sy, avatar, header));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(int(m_sy(ChattingStyle::socialHeaderTextGap)));
    m_name = plainLabel(c.name, header,
                        QStringLiteral("font-family: Inter; font-weight: 600; font-size: %1px; "
                                       "color: black;")
                            .arg(m_sy(16)));
    texts->addWidget(m_name);
    m_phones = new QComboBox(header);
    m_phones->setMaximumWidth(int(m_sx(ChattingStyle::phonesMaxWidth)));
    // The unscaled height is a lower limit: a scale of 0.8 leaves the box at phonesHeight, a scale
    // of 1.5 makes it half as tall again.
    m_phones->setFixedHeight(
        int(std::max(ChattingStyle::phonesHeight, m_sy(ChattingStyle::phonesHeight))));
    m_phones->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; font-size: %2; "
                                           "padding: 0 %3; background: white; }")
                                .arg(ChattingStyle::hex(ChattingStyle::phonesBorder),
                                     cssPx(ChattingStyle::phonesFont),
                                     cssPx(ChattingStyle::phonesPaddingH)));
    // activated fires only when the user picks an entry, so the clearing and refilling in
    // refreshHeader is not reported back as a choice. The position is stored before the model is
    // told, because a change signal from the model would run refreshHeader, which reads it.
    connect(m_phones, &QComboBox::activated, this, [this](int index) {
        m_selectedPhoneIndex = index;
        m_model->setSelectedPhone(m_phones->itemText(index));
    });
    texts->addWidget(m_phones);
    row->addLayout(texts, 1);
    m_link = new QToolButton(header);
    m_link->setObjectName(QStringLiteral("link"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    m_link->setIcon(
        QIcon(KitAssets::pixmap(QStringLiteral("assets/icons/solar_broken_line_icons/connect.png"),
                                {m_sy(ChattingStyle::headerIcon), m_sy(ChattingStyle::headerIcon)},
                                AppColors::of(AppColors::slate))));
    m_link->setIconSize(
        QSize(int(m_sy(ChattingStyle::headerIcon)), int(m_sy(ChattingStyle::headerIcon))));
    connect(m_link, &QToolButton::clicked, this, &SocialChatDetail::openLinkToCustomer);
    row->addWidget(m_link);
    m_zns = new QToolButton(header);
    m_zns->setObjectName(QStringLiteral("zns"));
    m_zns->setCursor(Qt::PointingHandCursor);
    m_zns->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    m_zns->setIcon(
        QIcon(KitAssets::pixmap(QStringLiteral("assets/icons/zns_cus.png"),
                                {m_sy(ChattingStyle::headerIcon), m_sy(ChattingStyle::headerIcon)},
                                AppColors::of(ChattingStyle::znsIcon))));
    m_zns->setIconSize(
        QSize(int(m_sy(ChattingStyle::headerIcon)), int(m_sy(ChattingStyle::headerIcon))));
    connect(m_zns, &QToolButton::clicked, this, &SocialChatDetail::openZnsCustomers);
    row->addWidget(m_zns);
    m_menu = new QToolButton(header);
    m_menu->setObjectName(QStringLiteral("menu"));
    m_menu->setStyleSheet(QStringLiteral("QToolButton { border: none; font-size: %1; }")
                              .arg(cssPx(ChattingStyle::headerMenuFont)));
    // Only the model's flag is flipped; the toolbar and the glyph follow in refreshHeader when the
    // change comes back.
    connect(m_menu, &QToolButton::clicked, this,
            [this] { m_model->setUtilities(!m_model->data().utilities); });
    row->addWidget(m_menu);
}

// Refills the phone list from scratch each time, so the selection has to be worked out again
// afterwards: clearing the box loses it.
void SocialChatDetail::refreshHeader()
{
    const auto &data = m_model->data();
    m_name->setText(m_model->conversation().name);
    m_phones->clear();
    m_phones->addItems(data.shownPhones);
    // Two numbers may look the same once masked: the position chosen stays chosen.
    int selected = m_selectedPhoneIndex;
    // The stored position is trusted only while it still holds the selected text. If entries 0 and
    // 2 look alike and 2 was picked, 2 stays selected, where a search by text alone would jump to
    // 0.
    if (selected < 0 || selected >= data.shownPhones.size() ||
        data.shownPhones.at(selected) != data.selectedPhone)
        selected = int(data.shownPhones.indexOf(data.selectedPhone));
    // A selected phone that is not in the list falls back to the first entry, and an empty list to
    // no selection.
    m_phones->setCurrentIndex(selected >= 0 ? selected : (data.shownPhones.isEmpty() ? -1 : 0));
    m_menu->setText(data.utilities ? QStringLiteral("\u2715") : QStringLiteral("\u22EE"));
    m_toolbar->setVisible(data.utilities);
    m_toolbar->refresh();
}

// Gives -1 only when there are no phones. With phones but no current entry it gives 0, so a result
// of 0 or more can be used as an index.
int SocialChatDetail::selectedPhoneIndex() const
{
    return m_phones->count() > 0 ? std::max(m_phones->currentIndex(), 0) : -1;
}

// Swaps this page for one of another conversation, or reloads in place when the page is not what
// the top route shows. Without that test pushReplacement would replace some other page.
void SocialChatDetail::replaceWith(const ConversationInfo &conversation)
{
    Navigator *navigator = Navigator::of(this);
    Route *top = navigator ? navigator->topRoute() : nullptr;
    QWidget *view = top ? top->view() : nullptr;
    if (!view || !(view == this || view->isAncestorOf(this))) {
        // Not a page of its own (embedded): the conversation is shown afresh in place.
        m_selectedPhoneIndex = -1;
        // The remembered phone position belonged to the old conversation's list, so it is dropped
        // before the reload redraws the header.
        reloadWithNewChat(conversation);
        return;
    }
    // Created without a parent, because the route takes it over; it gets the same dependencies and
    // scales as this page.
    auto *fresh = new SocialChatDetail(conversation, m_deps, m_sy, m_sx);
    auto replacing =
        navigator->pushReplacement(new PageTransition(fresh, PageTransitionType::slideToLeft));
    // Bound to the navigator and not to this page, which the replacement itself may destroy.
    QCoro::connect(std::move(replacing), navigator, [](const QVariant &) {});
}

// The shell supplies the page, so there may be none. The result of the pushed page comes back
// later, and true means that a phone was assigned, which is confirmed with a toast.
void SocialChatDetail::openZnsCustomers()
{
    Navigator *navigator = Navigator::of(this);
    QWidget *page = m_deps.shell ? m_deps.shell->znsCustomerPage(m_model->conversation().id,
                                                                 m_model->conversation().name)
                                 : nullptr;
    // If only the navigator is missing, the page already made has to be freed here; deleting a
    // null pointer does nothing.
    if (!navigator || !page) {
        delete page;
        return;
    }
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    const auto texts = ChatTexts::of(this);
    const ChatActionToast toast = toaster();
    // The callback carries copies of the toast and the texts, so it reads nothing from the page,
    // and with the page as its context it is dropped if the page goes first.
    QCoro::connect(std::move(pushing), this, [toast, texts](const QVariant &result) {
        if (result.toBool())
            toast(texts->text(ChatText::phoneAssigned), true);
    });
}

void SocialChatDetail::openLinkToCustomer()
{
    Navigator *navigator = Navigator::of(this);
    // Tested before the page is created, so there is nothing to free on this way out, unlike in
    // openZnsCustomers.
    if (!navigator)
        return;
    auto *page = new LinkToCustomer(m_model->conversation().id,
                                    {m_deps.shell, m_deps.list, m_deps.toast}, m_sy, m_sx);
    auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    const auto texts = ChatTexts::of(this);
    const ChatActionToast toast = toaster();
    QCoro::connect(std::move(pushing), this, [toast, texts](const QVariant &result) {
        if (result.toBool())
            toast(texts->text(ChatText::phoneAssigned), true);
    });
}

// Leaves the page by popping it, which comes last because the page may not outlive it.
void SocialChatDetail::goBack()
{
    if (m_deps.shell)
        m_deps.shell->restoreTabBar();
    // Only focus inside this page is cleared; a focused widget elsewhere in the application keeps
    // it.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
}

// Reuses this page for another conversation. The composer is emptied so that a draft meant for the
// old conversation cannot be sent to the new one.
void SocialChatDetail::reloadWithNewChat(const ConversationInfo &conversation)
{
    m_model->reloadWithNewChat(conversation);
    m_composer->setText(QString());
    onChanged();
}

void SocialChatDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        // Placed in the window now: the texts of its language.
        onChanged();
        // Runs once the event loop is reached again, after the show event has been handled, and
        // only for the first show. A page deleted before then cancels the call, as it is the
        // timer's context.
        QTimer::singleShot(0, this, [this] { m_model->shown(); });
    }
}

// Keeps the floating widgets centred, since no layout does it: in an area 400 wide, a chip 100
// wide starts at x 150. The bubbles' copy of the window width is updated as well.
void SocialChatDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bubbles->windowWidth = window() ? window()->width() : width();
    if (m_area) {
        m_chip->adjustSize();
        m_chip->move((m_area->width() - m_chip->width()) / 2, 8);
        m_scrollDown->move((m_area->width() - m_scrollDown->width()) / 2, m_area->height() - 48);
    }
}

// Redraws the whole page from the model. The shared bubble context is brought up to date first,
// because refreshList may build rows that read the texts and the width from it.
void SocialChatDetail::onChanged()
{
    m_bubbles->texts = ChatTexts::of(this);
    m_bubbles->kitTexts = ui::UiKitTexts::of(this);
    m_bubbles->windowWidth = window() ? window()->width() : width();
    refreshHeader();
    refreshList();
    refreshReplyStrip();
    refreshBanner();
}

QList<ConversationDetail> SocialChatDetail::rows() const
{
    // The cache is dereferenced without a test because rowsFromCache has just established that it
    // is present and not empty.
    return rowsFromCache() ? *m_model->cachedMessages() : m_model->data().messages;
}

// The model's own messages win over the cache as soon as there is one. A cache that is absent and
// one that is present but empty both give false here, yet refreshList tells them apart when it
// picks a placeholder.
bool SocialChatDetail::rowsFromCache() const
{
    if (!m_model->data().messages.isEmpty())
        return false;
    const auto cached = m_model->cachedMessages();
    return cached && !cached->isEmpty();
}

// Chooses between a placeholder and the list, then brings the list from the old rows to the new
// ones with the smallest update that fits, as a full reset would rebuild rows that have not
// changed.
void SocialChatDetail::refreshList()
{
    const auto &data = m_model->data();
    const auto cached = m_model->cachedMessages();
    const auto texts = ChatTexts::of(this);
    // Which placeholder, if any, stands in place of the list.
    enum class Shown { list, start, error } shown = Shown::list;
    // With no loaded messages, the empty flag brings up the start text even over cached rows. The
    // error view needs the cache to be missing altogether; with cached rows the list stays in
    // spite of an error.
    if (data.messages.isEmpty() && !data.loading && data.empty && (!cached || !cached->isEmpty()))
        shown = Shown::start;
    else if (data.messages.isEmpty() && !cached && data.error)
        shown = Shown::error;
    else if (data.messages.isEmpty() && cached && cached->isEmpty() && !data.loading &&
             data.page == 0 && !data.empty)
        shown = Shown::start;
    delete m_placeholder;
    m_placeholder = nullptr;
    if (shown != Shown::list) {
        ErrorView::Options options;
        if (shown == Shown::start) {
            options.message = texts->text(ChatText::startTheChat);
        } else {
            options.message = texts->text(ChatText::cannotLoadChatResource);
            auto *reload = new QPushButton(texts->text(ChatText::reload));
            reload->setObjectName(QStringLiteral("reload"));
            reload->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid black; "
                                                 "border-radius: %1; padding: %2 %3; "
                                                 "color: black; background: white; }")
                                      .arg(cssPx(ChattingStyle::reloadRadius),
                                           cssPx(ChattingStyle::reloadPaddingV),
                                           cssPx(ChattingStyle::reloadPaddingH)));
            connect(reload, &QPushButton::clicked, this, [this] { m_model->getList(); });
            options.button = reload;
        }
        m_placeholder = new ErrorView(options, m_sy, m_sx, m_area);
        m_area->layout()->addWidget(m_placeholder);
        m_list->hide();
        // Forgetting the old rows makes the next real list take the full reset below, since there
        // is nothing valid to compare with.
        m_shownRows.clear();
        m_shownLoadingRow = false;
        m_list->setCount(0);
        return;
    }
    m_list->show();
    const QList<ConversationDetail> next = rows();
    const QList<ConversationDetail> old = m_shownRows;
    const qsizetype n = next.size(), o = old.size();
    // Above the oldest loaded message stands one more row: the spinner while a page loads.
    const bool topRow = !rowsFromCache() && n > 0;
    // Twenty messages from the model give 21 rows, the same twenty from the cache give 20. With no
    // messages there is one row for the skeleton while loading, and none otherwise.
    const int count = n == 0 ? (data.loading ? 1 : 0) : int(n) + (topRow ? 1 : 0);
    const bool sameShape = m_shownLoadingRow == topRow && o > 0;
    m_shownRows = next;
    // Going from 20 to 22 messages with the last 20 unchanged inserts two rows at 0. Going from 20
    // to 40 with the first 20 unchanged inserts twenty at index 20, ahead of the extra top row,
    // which moves to index 40.
    if (sameShape && n > o && next.mid(n - o) == old) {
        // New newest messages: what is on screen stays where it is.
        m_list->insertRows(0, int(n - o));
    } else if (sameShape && n > o && next.mid(0, o) == old) {
        // An older page.
        m_list->insertRows(int(o), int(n - o));
    } else if (sameShape && n == o && m_list->count() == count) {
        // With the same number of messages only those that differ are rebuilt, for example one
        // whose send status has changed.
        for (int i = 0; i < int(n); ++i) {
            if (!(next[i] == old[i]))
                m_list->refreshRow(i);
        }
    } else {
        // Covers the rest: a first load, the change from cached to loaded rows, fewer messages
        // than before, or changes at both ends at once.
        m_list->setCount(count);
    }
    // The top row depends on the loading flag and not on any message, so the comparison above
    // cannot notice that it is out of date.
    if (topRow && m_list->count() == count)
        m_list->refreshRow(int(n));
    m_shownLoadingRow = topRow;
}

// Makes the widget for one row: a bubble, the skeleton when there are no messages, or the extra
// row past the oldest one. It reads the rows stored by refreshList, so the index matches the count
// the list was given.
QWidget *SocialChatDetail::buildRow(int index)
{
    const QList<ConversationDetail> &messages = m_shownRows;
    if (index < messages.size()) {
        const ConversationDetail &m = messages[index];
        // With the newest first, the newer neighbour is at index - 1 and the older one at index +
        // 1. At either end of the rows the neighbour stays unset, which the bubble takes as a
        // boundary.
        std::optional<ConversationDetail> newer, older;
        if (index > 0)
            newer = messages[index - 1];
        if (index + 1 < messages.size())
            older = messages[index + 1];
        // Upload progress is looked up only for the model's own messages; cached rows are drawn
        // without it.
        UploadProgress *progress = rowsFromCache() ? nullptr : m_model->progressFor(m);
        return new SocialChatItem(m, newer, older, !m.isMsgIn, m_bubbles, progress);
    }
    if (messages.isEmpty()) {
        // The first page is on its way: two shimmering blocks, the taller on the side of the
        // party that wrote last.
        auto *skeleton = new QWidget;
        auto *column = new QVBoxLayout(skeleton);
        const bool tallOnEnd = m_model->conversation().unreadCount != 0;
        const int width = int(m_list->viewport()->width() * 0.72);
        for (int h : {160, 100}) {
            auto *block = new ChatShimmer(m_sy, skeleton);
            block->setFixedSize(width, int(m_sy(h)));
            // The comparison puts the two blocks on opposite sides: whichever side the 160 block
            // takes, the 100 block gets the other.
            const bool end = (h == 160) == tallOnEnd;
            column->addWidget(block, 0, end ? Qt::AlignRight : Qt::AlignLeft);
        }
        return skeleton;
    }
    auto *loading = new PlainLabel;
    loading->setObjectName(QStringLiteral("loadingRow"));
    loading->setAlignment(Qt::AlignCenter);
    // While idle the row shrinks to one pixel but is not removed, so the row count stays the same
    // when loading starts or stops.
    if (!m_model->data().loading) {
        loading->setFixedHeight(1);
        return loading;
    }
    loading->setText(QStringLiteral("\u25CC"));
    loading->setStyleSheet(
        QStringLiteral("color: red; font-size: %1; padding: %2;")
            .arg(cssPx(ChattingStyle::loadingFont), cssPx(ChattingStyle::loadingPadding)));
    return loading;
}

// Null when the row has no widget, or one that is not a bubble, such as the skeleton or the
// loading row.
SocialChatItem *SocialChatDetail::bubbleAt(int index) const
{
    return qobject_cast<SocialChatItem *>(m_list->rowWidget(index));
}

// Shows the message being replied to, or hides the strip when there is none.
void SocialChatDetail::refreshReplyStrip()
{
    const auto &target = m_model->data().replyTarget;
    m_replyStrip->setVisible(target.has_value());
    if (!target)
        return;
    const auto texts = ChatTexts::of(this);
    m_replyTitle->setText(texts->named(ChatNamedText::replyingTo, target->senderName));
    // The thumbnail belongs to one target, so the old one is removed before the new target is
    // looked at; otherwise an image would linger beside a text message.
    delete m_replyThumb;
    m_replyThumb = nullptr;
    if (target->type == 2 && !target->href.isEmpty()) {
        m_replyThumb =
            new ThumbnailLabel(target->thumb, ChattingStyle::replyThumb, true, m_replyStrip);
        m_replyThumbSlot->addWidget(m_replyThumb);
    }
    QString prefix;
    if (target->type == 2)
        prefix = texts->image() + QStringLiteral(": ");
    else if (target->type == 4)
        prefix = texts->file() + QStringLiteral(": ");
    else if (target->type == 6)
        prefix = QStringLiteral("Video: ");
    // Line breaks and runs of spaces become single spaces, so the preview fits on one line.
    const QString body =
        ChatHtmlText::documentText(target->content, ChatHtmlText::RowLength).simplified();
    // Leaves room for the rest of the strip but never goes below 50: a page 400 wide at scale 1
    // gives 320 for the text, while one 100 wide would give 20 and gets 50. The text is cut here
    // because a QLabel does not elide by itself.
    m_replyBody->setText(m_replyBody->fontMetrics().elidedText(
        prefix + body, Qt::ElideRight, std::max(50, width() - int(m_sx(80)))));
}

// Shows the quota message only when the quota was read with success. The colours turn on the
// remaining number: 1 or more uses the ok set, 0 or less the out set.
void SocialChatDetail::refreshBanner()
{
    const ZaloQuoteModel &quota = m_model->data().quota;
    m_banner->setVisible(quota.success);
    if (!quota.success)
        return;
    const bool green = quota.data.quota >= 1;
    m_banner->setStyleSheet(QStringLiteral("#quota { background: %1; border: 1px solid %2; }")
                                .arg(ChattingStyle::hex(green ? ChattingStyle::quotaOkFill
                                                              : ChattingStyle::quotaOutFill),
                                     ChattingStyle::hex(green ? ChattingStyle::quotaOkBorder
                                                              : ChattingStyle::quotaOutBorder)));
    QString html;
    for (const StrongTextPart &part : buildStrongText(quota.data.message)) {
        // Each part is escaped before the bold tags are put round it; the other way round, the
        // tags themselves would be shown as text.
        const QString text = part.text.toHtmlEscaped();
        html += part.bold ? QStringLiteral("<b>%1</b>").arg(text) : text;
    }
    m_bannerText->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg(ChattingStyle::hex(green ? ChattingStyle::quotaOkText
                                                                  : ChattingStyle::quotaOutText)));
    m_bannerText->setText(html);
    // Caps the wrapped text at bannerMaxLines lines plus a little extra, so that a long message
    // cannot squeeze the message area.
    m_bannerText->setMaximumHeight(m_bannerText->fontMetrics().lineSpacing() *
                                       ChattingStyle::bannerMaxLines +
                                   ChattingStyle::bannerExtra);
}

// Runs whenever the visible rows change. The offset is measured from the newest message, so 0
// means the bottom of the conversation, where neither the chip nor the button is shown.
void SocialChatDetail::onScrolled()
{
    const qint64 offset = m_list->scrollOffset();
    m_scrollDown->setVisible(offset > 256);
    if (offset > 0) {
        const int last = m_list->lastVisibleIndex();
        // The last visible index can be the extra top row, which has no message and so no date;
        // the chip then keeps its former text.
        if (last >= 0 && last < m_shownRows.size()) {
            const QDateTime t = QDateTime::fromSecsSinceEpoch(m_shownRows[last].createdAtTimestamp);
            m_chip->setText(DateTimeExtension::customChatDateFormat(t));
            m_chip->adjustSize();
            m_chip->move((m_area->width() - m_chip->width()) / 2, 8);
        }
        // The timer is started only when the chip appears, so further scrolling does not pile up
        // timers. It hides after a second, and the next scroll brings it back.
        if (!m_chip->isVisible()) {
            m_chip->show();
            m_chip->raise();
            QTimer::singleShot(1000, m_chip, [chip = m_chip] { chip->hide(); });
        }
    } else {
        m_chip->hide();
    }
    if (m_scrollDown->isVisible())
        m_scrollDown->raise();
    // Asks for older messages before the top is reached: with a maximum offset of 5000, from 2952
    // on. A list with less than 2048 to scroll meets the test at any offset. Cached rows do not
    // page.
    if (!rowsFromCache() && !m_shownRows.isEmpty() && offset >= m_list->maxScrollOffset() - 2048)
        m_model->getList();
}

// Scrolls to the quoted message if it is among the rows. A negative index or one past the count
// leaves the list where it is, and the count is 0 while a placeholder is shown.
void SocialChatDetail::onQuote(const ConversationDetail &quoted)
{
    const int index = m_model->quotedIndex(quoted);
    if (index >= 0 && index < m_list->count())
        m_list->scrollToIndex(index, 0.5, 320);
}

} // namespace zara::chatting
