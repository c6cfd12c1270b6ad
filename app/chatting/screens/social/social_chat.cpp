/*
 * Shows the social conversations in a list pane with a form strip, a search box and a floating
 * group chip, next to a pane for the open conversation. User actions become events for the bloc in
 * m_deps.chats, and each state it reports comes back through onState(), which refreshes the strip,
 * the chip, the visible body page and the rows. Rows are built by index from m_rows, so that copy
 * must be replaced before the list is recounted. The submitted search text lives in the live
 * controller, where paging and the empty message read it. applyWidth() chooses between one and two
 * panes, and choose() follows that choice when a card is tapped.
 */
#include "chatting/screens/social/social_chat.h"

#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/cards/conversation_card.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/list/chat_list_parts.h"
#include "chatting/screens/list/chat_shimmer.h"
#include "chatting/screens/social/social_chat_groups.h"
#include "chatting/screens/social_detail/social_chat_detail.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "ui/buttons/box_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/scaffold/error_view.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_colors.h"
#include "ui/toast/my_toast.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// A form chip: its label, the current one on amber, the default one with a dot.
class FormChip final : public QToolButton
{
public:
    // The object name carries the form's code, and the checked state alone selects the amber
    // background in the style sheet.
    FormChip(const ConversationForm &form, bool current, QWidget *parent)
        : QToolButton(parent)
        , m_default(form.isDefault)
    {
        setText(form.label);
        setObjectName(QStringLiteral("form-") + form.form);
        setCheckable(true);
        setChecked(current);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(
            QStringLiteral("QToolButton { border: none; border-radius: %1; padding: %2 "
                           "%3; font-weight: bold; font-size: %4; color: black; "
                           "background: transparent; }"
                           "QToolButton:checked { background: %5; }")
                .arg(cssPx(ChattingStyle::formTabRadius), cssPx(ChattingStyle::formTabPaddingV),
                     cssPx(ChattingStyle::formTabPaddingH), cssPx(ChattingStyle::formTabFont),
                     ChattingStyle::hex(ChattingStyle::formTabChecked)));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QToolButton::paintEvent(event);
        // The dot is drawn after the base class so that the button's background cannot cover it.
        // Its centre is 5 pixels in from the right and top edges with a radius of 3, so on a chip
        // 80 wide it spans x 72 to 78.
        if (!m_default)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(ChattingStyle::accentOrange));
        painter.drawEllipse(QPointF(width() - 5, 5), 3, 3);
    }

private:
    bool m_default = false;
};

// The group chip's body: a pill in the theme colour, dimmed while pressed.
class ChipBody final : public QWidget
{
public:
    using QWidget::QWidget;
    void setPressed(bool pressed)
    {
        m_pressed = pressed;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = QColor::fromRgba(ChattingStyle::accentOrange);
        if (m_pressed)
            fill.setAlphaF(0.2);
        painter.setBrush(fill);
        // Half the height as radius keeps the ends fully round at whatever height the name and
        // counter give the chip.
        const double radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    bool m_pressed = false;
};

} // namespace

// The shell is reached through the live controller, so live must be set before this is called.
ChatShell &SocialChatDeps::shell() const
{
    return live->shell();
}

// True when 400 scaled units take less than 70 % of the window, which allows two panes. With an
// unscaled sx a window of 1000 passes (400 < 700), while one of 500 does not (400 against 350).
bool SocialChat::listPaneFits(const RelativeUnit &sx, double windowWidth)
{
    return sx(400) < 0.7 * windowWidth;
}

SocialChat::SocialChat(SocialChatDeps deps, RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("SocialChat"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The list pane has to exist before the first onState() and applyWidth(), because both use its
    // widgets without a null check.
    buildListPane();
    row->addWidget(m_listPane, 3);

    m_conversationPane = new QStackedWidget(this);
    m_conversationPane->setObjectName(QStringLiteral("conversationPane"));
    m_welcome = chat_list::welcomeView(m_conversationPane, m_sx,
                                       ChatTexts::of(parent)->text(ChatText::welcomeToZara));
    // The first page added to a stacked widget becomes its current one, so the welcome view shows
    // until choose() opens a conversation here.
    m_conversationPane->addWidget(m_welcome);
    row->addWidget(m_conversationPane, 7);

    if (m_deps.chats) {
        m_deps.chats->listen(this, [this](const SocialChatState &state) { onState(state); });
        // The current state is applied at once, so the pane has content without waiting for the
        // next change.
        onState(m_deps.chats->state());
    }
    applyWidth();
}

SocialChat::~SocialChat() = default;

// Stacks the form strip, the search row and the body in one column. The group chip is a child of
// the pane but stays out of that column, because placeChip() positions it over the list.
void SocialChat::buildListPane()
{
    auto texts = ChatTexts::of(parentWidget());
    m_listPane = chat_list::whitePanel(this);
    m_listPane->setObjectName(QStringLiteral("listPane"));
    auto *column = new QVBoxLayout(m_listPane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_forms = new QScrollArea(m_listPane);
    m_forms->setObjectName(QStringLiteral("formsStrip"));
    m_forms->setFixedHeight(ChattingStyle::formsRowHeight);
    m_forms->setFrameShape(QFrame::NoFrame);
    m_forms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_forms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_forms->setWidgetResizable(true);
    m_forms->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    // Created without a parent because setWidget() below hands its ownership to the scroll area.
    m_formsRow = chat_list::whitePanel(nullptr);
    auto *formsLayout = new QHBoxLayout(m_formsRow);
    formsLayout->setContentsMargins(ChattingStyle::formsRowPadding);
    formsLayout->setSpacing(ChattingStyle::formsRowGap);
    // The trailing stretch keeps the chips to the left; rebuildForms() inserts them in front of
    // it.
    formsLayout->addStretch(1);
    m_forms->setWidget(m_formsRow);
    // Both scroll bars are hidden, so eventFilter() watches the viewport to let a drag scroll the
    // strip.
    m_forms->viewport()->installEventFilter(this);
    column->addWidget(m_forms);

    m_searchRow = new QWidget(m_listPane);
    auto *searchColumn = new QVBoxLayout(m_searchRow);
    searchColumn->setContentsMargins(0, px(m_sy(ChattingStyle::searchRowGap)), 0, 0);
    searchColumn->setSpacing(px(m_sy(ChattingStyle::searchRowGap)));
    SearchTextField::Options searchOptions;
    searchOptions.hint = texts->text(ChatText::inputSearchKeywords);
    // Typing sends a local search event and leaves the stored search text alone. Submitting goes
    // through search(), which stores the text, so later paging continues that search.
    searchOptions.onChanged = [this](const QString &text) {
        if (m_deps.chats)
            m_deps.chats->add(LocalSearchSocialChatEvent{text});
    };
    searchOptions.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(m_sy, m_sx, searchOptions, m_searchRow);
    m_search->setObjectName(QStringLiteral("searchBox"));
    searchColumn->addWidget(m_search);
    auto *line = new QFrame(m_searchRow);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(ChattingStyle::hex(ChattingStyle::divider)));
    searchColumn->addWidget(line);
    column->addWidget(m_searchRow);

    const chat_list::Area area = chat_list::makeArea(
        m_listPane, m_sy, m_sx, [this](int index) { return buildRow(index); },
        [this] { refresh(); });
    m_body = area.stack;
    m_list = area.list;
    m_shimmer = area.shimmer;
    m_empty = area.empty;
    // Paging and the hiding of the group chip both hang on this signal.
    connect(m_list, &LazyListView::visibleRowsChanged, this, [this] { onScrolled(); });
    column->addWidget(m_body, 1);

    m_chip = new ChipBody(m_listPane);
    m_chip->setObjectName(QStringLiteral("groupChip"));
    m_chip->setCursor(Qt::PointingHandCursor);
    auto *chipRow = new QHBoxLayout(m_chip);
    chipRow->setContentsMargins(ChattingStyle::groupChipPadding);
    chipRow->setSpacing(ChattingStyle::groupChipGap);
    m_chipName = new PlainLabel(m_chip);
    m_chipName->setObjectName(QStringLiteral("groupName"));
    m_chipName->setTextFormat(Qt::PlainText);
    m_chipName->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    chipRow->addWidget(m_chipName, 1);
    m_chipCounter = new PlainLabel(m_chip);
    m_chipCounter->setObjectName(QStringLiteral("groupCounter"));
    m_chipCounter->setStyleSheet(
        QStringLiteral("background: white; color: %1; border-radius: %2; padding: 0px %3;")
            .arg(AppColors::css(AppColors::brand), cssPx(ChattingStyle::groupCounterRadius),
                 cssPx(ChattingStyle::groupCounterPaddingH)));
    chipRow->addWidget(m_chipCounter);
    m_chip->installEventFilter(this);
    m_chipSlide = new QPropertyAnimation(m_chip, "pos", this);
    m_chipSlide->setDuration(chipSlideMs);
    // No layout holds the chip, so the pane's resize events are watched to put it back in its
    // corner.
    m_listPane->installEventFilter(this);
}

QList<QToolButton *> SocialChat::formChips() const
{
    return m_formsRow->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Replaces the form chips, but just when something they show has changed. The key joins the
// current form with the code, label and default mark of each form: with "a" current, a default
// form "a" labelled "All" and a form "b" labelled "Mine" give "a|a/All*b/Mine-". A new field shown
// on a chip must go into this key too, or its changes would not appear.
void SocialChat::rebuildForms(const SocialChatData &data)
{
    QString key = data.currentForm.form + QLatin1Char('|');
    for (const ConversationForm &form : data.forms)
        key += form.form + QLatin1Char('/') + form.label + (form.isDefault ? u'*' : u'-');
    if (key == m_formsKey)
        return;
    m_formsKey = key;
    for (QToolButton *chip : formChips())
        delete chip;
    auto *layout = static_cast<QHBoxLayout *>(m_formsRow->layout());
    int at = 0;
    for (const ConversationForm &form : data.forms) {
        auto *chip = new FormChip(form, form.form == data.currentForm.form, m_formsRow);
        connect(chip, &QToolButton::clicked, this, [this, form, chip] {
            // The click has already toggled this checkable button. Its state is set back to what
            // the bloc holds, so the highlight moves when a new state arrives and a second tap on
            // the current form cannot switch it off.
            chip->setChecked(form.form == m_deps.chats->state().data.currentForm.form);
            m_deps.chats->add(ChooseFormSocialChatEvent{form});
        });
        layout->insertWidget(at++, chip);
    }
}

// The counts are strings and are compared as such: a total of "0" hides the counter, while 3 not
// replied of 12 reads "3/12".
void SocialChat::refreshChip(const SocialChatData &data)
{
    const ConversationGroup &group = data.currentGroup;
    m_chipName->setText(group.name);
    const bool counted = group.stat.totalCount != QLatin1String("0");
    m_chipCounter->setVisible(counted);
    if (counted)
        m_chipCounter->setText(group.stat.totalNotReplied + QLatin1Char('/') +
                               group.stat.totalCount);
    // A long name must not cover the list, so the width is capped at a share of the window and
    // kept at 1 or more. The chip is sized before it is placed, since placeChip() measures from
    // its right and bottom edges.
    m_chip->setMaximumWidth(qMax(1, window()->width() / ChattingStyle::groupChipWindowShare));
    m_chip->adjustSize();
    placeChip(false);
}

// Puts the chip in the lower right corner, or below the pane's edge while m_atEnd is set. With an
// unscaled sy, a pane 600 high and a chip 40 high, the resting y is 540 less the lift; the hidden
// one adds 100 and the lift, giving 640, which is outside the pane.
void SocialChat::placeChip(bool animated)
{
    const int right = px(m_sy(16));
    const int bottom = px(m_sy(20)) + ChattingStyle::groupChipLift;
    QPoint target(m_listPane->width() - m_chip->width() - right,
                  m_listPane->height() - m_chip->height() - bottom);
    if (m_atEnd)
        target.ry() += px(m_sy(100)) + ChattingStyle::groupChipLift;
    m_chip->raise();
    if (!animated) {
        m_chipSlide->stop();
        m_chip->move(target);
        return;
    }
    m_chipSlide->stop();
    // Starting from the present position lets a slide that is reversed halfway turn back without a
    // jump.
    m_chipSlide->setStartValue(m_chip->pos());
    m_chipSlide->setEndValue(target);
    m_chipSlide->start();
}

// Brings the whole pane in line with one state. It runs for each reported state and once from the
// constructor, so the costly parts, the form chips and the rows, are skipped when their content is
// the same.
void SocialChat::onState(const SocialChatState &state)
{
    const SocialChatData &data = state.data;
    using K = SocialChatKind;
    ChatLiveController &live = *m_deps.live;
    // An empty chat list drops the stored search text. This comes before the empty message is
    // chosen, so such a list reads as having no messages and not as a search without a match.
    if (data.chatList.isEmpty() && !live.socialSearchText().isEmpty())
        live.setSocialSearchText(QString());
    if (state.kind == K::SearchLoaded && data.chatListSearch.isEmpty() && !data.chatList.isEmpty())
        scrollToTop();
    if ((state.kind == K::BlockDone || state.kind == K::BlockError) && isVisible()) {
        // One toast, from the list a person sees.
        auto texts = ChatTexts::of(this);
        // When the forms include "blocked", the toast uses the wording that covers both blocking
        // and unblocking.
        bool blockedForm = false;
        for (const ConversationForm &form : data.forms)
            blockedForm = blockedForm || form.form == QLatin1String("blocked");
        const QString &name = state.conversation.name;
        if (state.kind == K::BlockDone)
            MyToast::show(texts->named(blockedForm ? ChatNamedText::blockedOrUnblockedFrom
                                                   : ChatNamedText::blockedFrom,
                                       name),
                          MyToastType::success);
        else
            MyToast::show(texts->named(blockedForm ? ChatNamedText::cannotBlockOrUnblockFrom
                                                   : ChatNamedText::cannotBlockFrom,
                                       name),
                          MyToastType::fail);
    }

    rebuildForms(data);
    refreshChip(data);
    m_searchRow->setVisible(true);
    // The failure is remembered across states of other kinds until a Loaded or Refreshed one
    // clears it, so the empty page keeps its error text in between.
    if (state.kind == K::Error)
        m_loadFailed = true;
    else if (state.kind == K::Loaded || state.kind == K::Refreshed)
        m_loadFailed = false;
    auto texts = ChatTexts::of(this);
    if (m_loadFailed && live.socialSearchText().isEmpty())
        m_empty->messageLabel()->setText(texts->text(ChatText::cannotLoadData));
    else
        m_empty->messageLabel()->setText(live.socialSearchText().isEmpty()
                                             ? texts->text(ChatText::noMessage)
                                             : texts->text(ChatText::noMessageFound));
    // The list is the default page. A running search shows the shimmer and a search without
    // results the empty page. A plain Loading state shows the shimmer just when there are no chats
    // yet; with 20 chats on screen the list stays and gets a loading row instead.
    QWidget *shown = m_list;
    if (state.kind == K::SearchLoading)
        shown = m_shimmer;
    else if (state.kind == K::SearchLoaded && data.chatListSearch.isEmpty())
        shown = m_empty;
    else if (data.chatList.isEmpty())
        shown = state.kind == K::Loading ? m_shimmer : m_empty;
    m_body->setCurrentWidget(shown);

    const bool fromSearch = !data.chatListSearch.isEmpty();
    QList<ConversationInfo> rows = fromSearch ? data.chatListSearch : data.chatList;
    const bool loadingRow = !fromSearch && state.kind == K::Loading;
    // Leaving here when the rows and the loading row are unchanged spares the list a rebuild on
    // states that touch other data.
    if (rows == m_rows && loadingRow == m_loadingRow)
        return;
    m_rows = std::move(rows);
    m_loadingRow = loadingRow;
    // The loading row is one index past the data: 20 conversations while loading make a count of
    // 21, and buildRow(20) answers with a shimmer.
    chat_list::recount(m_list, int(m_rows.size()) + (m_loadingRow ? 1 : 0));
}

// Makes the widget for one list index from m_rows at the time of the call. The highlight is set
// here and not updated later, so a changed selection needs a recount of the list to show.
QWidget *SocialChat::buildRow(int index)
{
    if (index >= m_rows.size())
        return new ChatShimmer(m_sy);
    const ConversationInfo &conversation = m_rows[index];
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("conversation-%1").arg(conversation.id));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *card = new ConversationCard(
        m_sy, m_sx, conversation, [this](const ConversationInfo &tapped) { choose(tapped); }, row);
    column->addWidget(card);
    auto *divider = new QFrame(row);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(ChattingStyle::hex(ChattingStyle::divider)));
    auto *dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(ChattingStyle::conversationDividerIndent, 0, 0, 0);
    dividerRow->addWidget(divider);
    column->addLayout(dividerRow);
    // With a single pane the conversation opens as a page of its own, so no row is marked.
    if (conversation == m_selected && !m_singlePane)
        chat_list::markChosen(row);
    return row;
}

void SocialChat::onScrolled()
{
    const qint64 offset = m_list->scrollOffset();
    // The signal reports changed rows, which can happen without scrolling, so an unchanged offset
    // is ignored.
    if (offset == m_lastOffset)
        return;
    m_lastOffset = offset;
    const qint64 max = m_list->maxScrollOffset();
    // A list that does not scroll has no end to reach, so it neither asks for more nor moves the
    // chip.
    if (max <= 0 || !m_deps.chats)
        return;
    ChatLiveController &live = *m_deps.live;
    const SocialChatData &data = m_deps.chats->state().data;
    // Asks for more once the offset is within pagingDistance of the end; were that 200 and max
    // 1000, requests would begin at 800. A stored search text continues the search, with false
    // where search() passes true for a newly submitted text.
    if (offset >= max - pagingDistance) {
        if (live.socialSearchText().isEmpty())
            m_deps.chats->add(GetSocialChatEvent{});
        else
            m_deps.chats->add(SearchSocialChatEvent{live.socialSearchText(), false});
    }
    // The flag is picked by the same test that onState() uses to pick the rows, so it belongs to
    // the list on screen.
    const bool noMore = data.chatListSearch.isEmpty() ? data.hasReachedMax : data.searchReachedMax;
    const bool atEnd = offset >= max && noMore;
    // The chip slides just when this flips: out of the way of the last rows once nothing more can
    // load, and back when the list is scrolled up.
    if (atEnd != m_atEnd) {
        m_atEnd = atEnd;
        placeChip(true);
    }
}

// Opens the tapped conversation. With one pane it is pushed as a page over this one; with two it
// goes into the right pane, where an existing detail view is reused. The selection is stored first
// in both cases.
void SocialChat::choose(const ConversationInfo &conversation)
{
    ChatShell &shell = m_deps.shell();
    m_selected = conversation;
    if (m_singlePane) {
        // One conversation never has two live views.
        if (int(conversation.id) == shell.currentSocialChatId())
            return;
        Navigator *navigator = Navigator::of(this);
        if (!navigator)
            return;
        QWidget *page = shell.socialConversationPage(this, conversation);
        if (!page)
            return;
        auto pushed = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
        Q_UNUSED(pushed);
        return;
    }
    // A conversation without a creation time leaves the right pane as it is, but its row still
    // gets marked by the recount at the end.
    if (!conversation.createdAt.isEmpty()) {
        if (auto *detail = qobject_cast<SocialChatDetail *>(m_detail.data())) {
            // A second tap on the conversation already shown must not reload it, so the ids are
            // compared first.
            if (m_detailId != conversation.id)
                detail->reloadWithNewChat(conversation);
        } else {
            // Reached when there is no detail yet or when it is of another type. Deleting a null
            // pointer does nothing, so the first tap passes through here as well.
            delete m_detail.data();
            m_detail = shell.socialConversationPage(m_conversationPane, conversation);
            if (m_detail)
                m_conversationPane->addWidget(m_detail);
        }
        m_detailId = conversation.id;
        if (m_detail)
            m_conversationPane->setCurrentWidget(m_detail);
    }
    // The same count is set again to have the rows rebuilt, which moves the highlight to the new
    // selection.
    chat_list::recount(m_list, m_list->count());
}

void SocialChat::search(const QString &text)
{
    // The text is stored before the event is sent and read back from the controller, so this
    // request and the later paging requests use the same text.
    m_deps.live->setSocialSearchText(text);
    if (m_deps.chats)
        m_deps.chats->add(SearchSocialChatEvent{m_deps.live->socialSearchText(), true});
}

void SocialChat::refresh()
{
    m_deps.live->refreshSocial();
}

void SocialChat::scrollToTop()
{
    m_list->scrollToIndex(0, 0, 320);
}

void SocialChat::openFilters()
{
    SocialChatGroups::show(this, m_deps, m_sy, m_sx);
}

// Handles the pane's resizes, taps on the group chip and drags on the form strip. Events are
// passed on to the base class and not swallowed here.
bool SocialChat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listPane && event->type() == QEvent::Resize) {
        placeChip(false);
    } else if (watched == m_chip) {
        if (event->type() == QEvent::MouseButtonPress) {
            static_cast<ChipBody *>(m_chip)->setPressed(true);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            static_cast<ChipBody *>(m_chip)->setPressed(false);
            // A press that is dragged off the chip before the release clears the dimming but opens
            // nothing, as with an ordinary button.
            if (m_chip->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                openFilters();
        }
    } else if (watched == m_forms->viewport()) {
        // A drag moves the strip by its own length.
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragX = int(static_cast<QMouseEvent *>(event)->position().x());
        } else if (event->type() == QEvent::MouseMove && m_dragX >= 0) {
            const int x = int(static_cast<QMouseEvent *>(event)->position().x());
            QScrollBar *bar = m_forms->horizontalScrollBar();
            // Dragging left moves the content left: from 100 to 80 the bar rises by 20. m_dragX
            // then becomes 80, so the next move adds just its own distance, and -1 means that no
            // drag is running.
            bar->setValue(std::clamp(bar->value() - (x - m_dragX), 0, bar->maximum()));
            m_dragX = x;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragX = -1;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Picks the layout from the width of the window, not of this widget. With a single pane the
// conversation pane is hidden and the list takes the full width; otherwise they share it 3 to 7.
// The chip is placed again because the pane's width may have changed.
void SocialChat::applyWidth()
{
    const bool single = !listPaneFits(m_sx, window()->width());
    m_singlePane = single;
    m_conversationPane->setVisible(!single);
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->setStretchFactor(m_listPane, single ? 1 : 3);
    placeChip(false);
}

void SocialChat::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void SocialChat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window can differ from the one seen in the constructor, so the choice of panes is made
    // again on each show.
    applyWidth();
    if (!m_shownOnce) {
        // Rows built before the list had its size are built again at the size it shows.
        m_shownOnce = true;
        chat_list::recount(m_list, m_list->count());
    }
}

} // namespace zara::chatting
