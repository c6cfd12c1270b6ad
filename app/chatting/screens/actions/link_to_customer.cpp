/*
 * Lets the user pick a customer and link the conversation to that customer. The rows come from the
 * shell, which loads, searches and pages them; each list it reports goes to render, which rebuilds
 * the table. A tap on a row opens a confirmation through popupSet, and confirming sends an event
 * to the conversation list. The outcome returns separately, as a state of that list, and
 * linkAnswered then closes the waiting dialog and, on success, the page. m_linking holds that
 * dialog between the two steps.
 */
#include "chatting/screens/actions/link_to_customer.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/actions/chat_confirm_dialog.h"
#include "chatting/screens/cards/chat_hide_phone_number.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat_detail/social_chat_detail_shell.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

Q_LOGGING_CATEGORY(lcLinkCustomer, "zara.chat.link_customer")

namespace {

// A customer row: reacts to a tap anywhere on it.
class CustomerRow final : public QWidget
{
public:
    // The tap handler is called without a check, so it must not be empty.
    CustomerRow(std::function<void(QWidget *)> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        // The highlight's stylesheet selects this name, which keeps the grey background off the
        // labels inside the row.
        setObjectName(QStringLiteral("customerRow"));
        // Has the stylesheet background painted on this QWidget subclass.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
    }
    void setHighlighted(bool on)
    {
        setStyleSheet(on ? QStringLiteral("#customerRow { background: rgba(158,158,158,0.2); }")
                         : QString());
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the row is no tap, so a press can be called off by dragging away.
        if (rect().contains(event->position().toPoint()))
            m_onTap(this);
    }

private:
    std::function<void(QWidget *)> m_onTap;
};

QLabel *cell(const QString &text, const QFont &font, QWidget *parent,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new PlainLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(font);
    l->setAlignment(alignment);
    l->setWordWrap(true);
    return l;
}

} // namespace

LinkToCustomer::LinkToCustomer(qint64 conversationId, LinkToCustomerDeps deps, RelativeUnit sy,
                               RelativeUnit sx, QWidget *parent)
    : ActionPageFrame(QStringLiteral("assets/images/background_cs.png"), std::move(sy),
                      std::move(sx), parent)
    , m_conversationId(conversationId)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("LinkToCustomer"));
    bindText([this](const ChatTextTable &t) { setTitle(t.text(ChatText::selectCustomer)); });

    const SearchField search = addSearchField(int(m_sy(50)));
    m_search = search.edit;
    m_clear = search.clear;
    // Typing only shows or hides the clear button; the search itself waits for Return. Clearing
    // the field in code also fires this signal, so the button hides itself after clearSearch.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
    connect(m_search, &QLineEdit::returnPressed, this, &LinkToCustomer::submitSearch);
    connect(m_clear, &QToolButton::clicked, this, &LinkToCustomer::clearSearch);

    QWidget *card = ActionPageFrame::card(this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(
        int(m_sx(ChattingStyle::tableCardPadding)), int(m_sy(ChattingStyle::tableCardPadding)),
        int(m_sx(ChattingStyle::tableCardPadding)), int(m_sy(ChattingStyle::tableCardPadding)));
    auto *header = new QHBoxLayout;
    // Each head carries its stretch and alignment. The stretches 3, 2 and 2 must match those given
    // to the cells in render, or heads and columns drift apart: 700 pixels split into about 300,
    // 200 and 200.
    const std::pair<ChatText, std::pair<int, Qt::Alignment>> heads[] = {
        {ChatText::customerName, {3, Qt::AlignLeft | Qt::AlignVCenter}},
        {ChatText::phoneNumber, {2, Qt::AlignLeft | Qt::AlignVCenter}},
        {ChatText::address, {2, Qt::AlignCenter}},
    };
    for (const auto &[text, layout] : heads) {
        auto *l = cell({}, AppFonts::inter(14, 700), card, layout.second);
        l->setStyleSheet(
            QStringLiteral("color: %1;").arg(QColor::fromRgba(ChattingStyle::warningRed).name()));
        // The text id is copied into the lambda because bindText calls it again later, when the
        // local heads array no longer exists.
        bindText([l, id = text](const ChatTextTable &t) { l->setText(t.text(id)); });
        header->addWidget(l, layout.first);
    }
    column->addLayout(header);
    column->addWidget(greyRule(card));
    // The part under the heads that render empties and refills. It is not the column that body()
    // returns, which belongs to the frame.
    m_body = new QWidget(card);
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    body()->addWidget(card);
    body()->addStretch(1);

    // The listener is in place before the refresh is requested, and the customers already held are
    // drawn first.
    if (m_deps.shell) {
        m_deps.shell->listenCustomerList(this, [this](const LinkCustomerList &l) { render(l); });
        render(m_deps.shell->customerList());
        m_deps.shell->refreshCustomers();
    }
    // This list serves only to learn how a link request ended; its other states are ignored here.
    if (m_deps.list) {
        m_deps.list->listen(this, [this](const SocialChatState &state) {
            if (state.kind == SocialChatKind::SetCustomerLoaded)
                linkAnswered(true);
            else if (state.kind == SocialChatKind::SetCustomerError)
                linkAnswered(false);
        });
    }
}

// Draws again because render reads its "no data" texts directly instead of binding them.
void LinkToCustomer::placed()
{
    if (m_deps.shell)
        render(m_deps.shell->customerList());
}

void LinkToCustomer::render(const LinkCustomerList &list)
{
    using Kind = LinkCustomerListKind;
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    // The scroll position is read before the old table is removed and put back on the new one, so
    // loading another page does not throw the user back to the top.
    const int kept = m_table ? m_table->verticalScrollBar()->value() : 0;
    clearRows(column);
    // The early returns below leave no table, and onScrolled relies on null to know that.
    m_table = nullptr;
    const bool loading = list.kind == Kind::loading || list.kind == Kind::searchLoading;
    // The large spinner is only for when both lists are empty. A refresh with 20 customers already
    // loaded goes on and draws those 20.
    if ((loading || list.kind == Kind::refreshing) && list.customers.isEmpty() &&
        list.searchCustomers.isEmpty()) {
        column->addWidget(loadingBox(m_body, int(m_sy(500))));
        return;
    }
    const bool searching = list.kind == Kind::searchLoaded || list.kind == Kind::searchLoading;
    const QList<LinkCustomerRow> &shown = searching ? list.searchCustomers : list.customers;
    const auto texts = ChatTexts::of(this);
    if (shown.isEmpty()) {
        auto *empty =
            cell(texts->text(ChatText::noData), AppFonts::inter(14), m_body, Qt::AlignCenter);
        empty->setObjectName(QStringLiteral("empty"));
        empty->setFixedHeight(int(m_sy(ChattingStyle::customerEmptyHeight)));
        column->addWidget(empty);
        return;
    }
    const auto user = m_deps.shell ? m_deps.shell->currentUser() : std::nullopt;
    const HidePhoneNumberOptions rule = user ? user->hidePhoneNumber : HidePhoneNumberOptions{};
    const Table table = makeTable(m_body, int(m_sy(500)));
    m_table = table.scroll;
    m_table->setObjectName(QStringLiteral("customerTable"));
    QWidget *rows = table.rows;
    QVBoxLayout *rowColumn = table.column;
    QPointer<LinkToCustomer> self(this);
    for (const LinkCustomerRow &customer : shown) {
        // The handler keeps its own copy of the customer, because the list it was drawn from may
        // be replaced before the tap.
        auto *row = new CustomerRow(
            [self, customer](QWidget *tapped) {
                if (self)
                    self->popupSet(customer, tapped);
            },
            rows);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(
            ChattingStyle::customerRowSide, int(m_sy(ChattingStyle::customerRowPaddingV)),
            ChattingStyle::customerRowSide, int(m_sy(ChattingStyle::customerRowPaddingV)));
        line->addWidget(cell(customer.name, AppFonts::inter(14, 700), row), 3);
        if (customer.phone.isEmpty()) {
            auto *none = cell(texts->text(ChatText::noData), AppFonts::inter(13), row);
            none->setStyleSheet(QStringLiteral("color: %1;")
                                    .arg(ChattingStyle::hex(ChattingStyle::placeholderGrey)));
            line->addWidget(none, 2);
        } else {
            line->addWidget(new Hidephonenumber(customer.phone, rule, 14, row), 2);
        }
        line->addWidget(cell(customer.address, AppFonts::inter(13), row, Qt::AlignCenter), 2);
        rowColumn->addWidget(row);
        auto *divider = new QWidget(rows);
        divider->setFixedHeight(1);
        divider->setStyleSheet(
            QStringLiteral("background: %1;").arg(ChattingStyle::hex(ChattingStyle::divider)));
        rowColumn->addWidget(divider);
    }
    // Refreshing does not count as loading here, so it adds no spinner under the rows.
    if (loading)
        rowColumn->addWidget(moreSpinner(rows), 0, Qt::AlignHCenter);
    rowColumn->addStretch(1);
    m_table->setWidget(rows);
    column->addWidget(m_table);
    // A scroll bar clamps its value to its range, so the rows need their size before the position
    // is restored: 340 set against a maximum of 0 would end up as 0.
    rows->adjustSize();
    m_table->verticalScrollBar()->setValue(kept);
    // Connected only after the position is restored, so that putting it back does not itself ask
    // for another page.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LinkToCustomer::onScrolled);
}

void LinkToCustomer::onScrolled(int value)
{
    if (!m_table || !m_deps.shell)
        return;
    // Goes on only near the end. If the distance were 100 and the maximum 1000, a value of 899
    // would return and 900 would load more.
    if (value < m_table->verticalScrollBar()->maximum() - pagingDistance)
        return;
    const LinkCustomerList list = m_deps.shell->customerList();
    // The branch depends on the keyword last submitted, not on what stands in the field. Both
    // branches want a finished state with more to come, so scrolling during a load sends no
    // further request.
    if (!m_keyword.isEmpty()) {
        if (list.kind == LinkCustomerListKind::searchLoaded && !list.searchReachedMax)
            m_deps.shell->searchCustomers(m_keyword, false);
    } else if (list.kind == LinkCustomerListKind::loaded && !list.hasReachedMax) {
        m_deps.shell->getCustomers();
    }
}

void LinkToCustomer::submitSearch()
{
    // A keyword of spaces only becomes empty and brings back the full list.
    m_keyword = m_search->text().trimmed();
    if (m_deps.shell) {
        if (m_keyword.isEmpty())
            m_deps.shell->refreshCustomers();
        else
            m_deps.shell->searchCustomers(m_keyword, true);
    }
    m_search->clearFocus();
}

void LinkToCustomer::clearSearch()
{
    m_search->clear();
    // With the keyword gone, onScrolled pages through all customers again instead of the search.
    m_keyword.clear();
    if (m_deps.shell)
        m_deps.shell->refreshCustomers();
}

void LinkToCustomer::popupSet(const LinkCustomerRow &customer, QWidget *row)
{
    // The row type is local to this source file, so callers pass a plain QWidget and it is cast
    // back here.
    auto *tapped = dynamic_cast<CustomerRow *>(row);
    // render may delete the row while the dialog is open, hence the guarded pointer for taking the
    // highlight off later.
    QPointer<QWidget> highlighted(row);
    if (tapped)
        tapped->setHighlighted(true);
    QPointer<LinkToCustomer> self(this);
    const qint64 conversationId = m_conversationId;
    // The short delay lets the highlight be painted before the dialog appears. With the page as
    // context, the timer does not fire once the page is destroyed.
    QTimer::singleShot(100, this, [self, customer, highlighted, conversationId] {
        if (!self)
            return;
        const auto texts = ChatTexts::of(self);
        ChatConfirmDialog::Options options{
            .title = texts->text(ChatText::assignThisChatTo),
            .boldLine = customer.name + QLatin1Char('?'),
            .cancel = texts->text(ChatText::cancelShort),
            .confirm = texts->text(ChatText::confirm),
            .onConfirm = [self, customer, conversationId](ChatConfirmDialog *dialog) {
                if (!self || self->m_linking)
                    return;
                // The link's answer decides: the confirm waits for it.
                dialog->confirmButton()->setEnabled(false);
                // Marks a link as under way: linkAnswered finds the dialog here, and further
                // confirms return early while it is set.
                self->m_linking = dialog;
                if (self->m_deps.list)
                    self->m_deps.list->add(SetCustomerEvent{conversationId, customer.id});
            }};
        auto asking = ChatConfirmDialog::ask(self, std::move(options));
        // The answer itself is ignored, as the highlight goes away whether the user confirmed or
        // not.
        QCoro::connect(std::move(asking), self.data(), [highlighted](bool) {
            if (auto *r = dynamic_cast<CustomerRow *>(highlighted.data()))
                r->setHighlighted(false);
        });
    });
}

void LinkToCustomer::linkAnswered(bool linked)
{
    // The conversation list is shared, so an answer can arrive that no dialog here is waiting for.
    if (!m_linking)
        return;
    QPointer<ChatConfirmDialog> dialog = m_linking;
    // Emptied before closing, so a second answer finds nothing to act on and a new link can be
    // started.
    m_linking = nullptr;
    if (linked) {
        // The dialog lies over the page, so it is closed first and the page after it, with true as
        // the page's result.
        dialog->closeWith(true);
        closePage(true);
        return;
    }
    qCWarning(lcLinkCustomer) << "linking conversation" << m_conversationId << "failed";
    orAppToast(m_deps.toast)(ChatTexts::of(this)->text(ChatText::unachievable), false);
    // Only the dialog closes after a failure; the page stays, and another customer can be chosen.
    dialog->closeWith(false);
}

} // namespace zara::chatting
