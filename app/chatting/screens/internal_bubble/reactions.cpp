/*
 * Lets a user pick a reaction for a message, sends it, and lists who reacted with what. The popup
 * only reports the chosen code; ReactionSender makes the request and calls back once the server
 * has accepted it, and the list helpers compute the toggled reactions for the shown messages. The
 * member sheet shows one tab for everybody and one per distinct code, and takes back the user's
 * own reaction through the same kind of request. Both requests are coroutines that may outlive
 * their object, so each checks after the wait that the object still exists before touching its
 * members.
 */
#include "chatting/screens/internal_bubble/reactions.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/reactions/reaction_summary.h"
#include "chatting/screens/chatting_style.h"
#include "platform/guarded_zone.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {
Q_LOGGING_CATEGORY(lcReact, "zara.chat.internal.react")

QString errorsText(const nlohmann::json &errors)
{
    // A plain string is taken as it is, because dump() would put it in quotes. Null gives an empty
    // text, and any other value is shown as its JSON text.
    if (errors.is_string())
        return QString::fromStdString(errors.get<std::string>());
    if (errors.is_null())
        return {};
    return QString::fromStdString(errors.dump());
}

QFont emojiFont(double size, int weight = 400)
{
    QFont font = AppFonts::inter(size, weight);
    // The emoji family comes first so that its glyphs win; the text font covers the characters it
    // lacks.
    font.setFamilies({QStringLiteral("Noto Color Emoji"), font.family()});
    return font;
}

} // namespace

namespace reactions {

// Places the card up and to the left of the pointer, then pushes it back inside the window: with
// room on all sides, a pointer at (400, 300) gives (250, 190). The height used is a fixed
// placement value, not the card's measured one. The right and bottom limits are applied last, so
// in a window too small for both margins they win over the left and top ones.
QPoint popupPosition(QPoint pointer, QSize window)
{
    int left = std::max(pointer.x() - 150, kMargin);
    if (left + kPopupWidth > window.width() - kMargin)
        left = window.width() - kPopupWidth - kMargin;
    int top = std::max(pointer.y() - 110, kMargin);
    if (top + kPopupPlacementHeight > window.height() - kMargin)
        top = window.height() - kPopupPlacementHeight - kMargin;
    return {left, top};
}

// Works on a copy and leaves reacts untouched. For a user holding {a, b}, toggling a gives {b},
// and toggling it again gives {b, a}, as a code comes back at the end. A user without an entry
// gets a new one, the only case in which fullName is used. An entry that loses its last code
// stays, with an empty list.
QList<DetailReact> toggled(const QList<DetailReact> &reacts, qint64 userId, const QString &fullName,
                           const QString &code)
{
    QList<DetailReact> result = reacts;
    for (DetailReact &entry : result) {
        if (entry.userId != userId)
            continue;
        const qsizetype at = entry.reacts.indexOf(code);
        if (at >= 0)
            entry.reacts.removeAt(at);
        else
            entry.reacts.append(code);
        return result;
    }
    result.append(DetailReact{userId, fullName, {code}});
    return result;
}

// Changes the message in place and returns its index, so that the caller can refresh that row; -1
// means that the message isn't in the list and nothing changed.
int apply(QList<ChatDetail> &messages, qint64 messageId, const BubbleUser &me, const QString &code)
{
    for (int i = 0; i < messages.size(); ++i) {
        if (messages[i].id == messageId) {
            messages[i].detailReacts = toggled(messages[i].detailReacts, me.id, me.fullName, code);
            return i;
        }
    }
    return -1;
}

// Keeps the order of first appearance: entries {a, b} and {b, c} give a, b, c. This order becomes
// the order of the emoji tabs in the member sheet.
QList<QString> uniqueCodes(const QList<DetailReact> &reacts)
{
    QList<QString> codes;
    for (const DetailReact &entry : reacts) {
        for (const QString &code : entry.reacts) {
            if (!codes.contains(code))
                codes << code;
        }
    }
    return codes;
}

QString display(const QString &code, const MyEmote &emote)
{
    return ReactionSummary::replaceEmoteCodes(code, emote.entries());
}

} // namespace reactions

// ---------------------------------------------------------------------------------------------

ReactionPopup::ReactionPopup(const MyEmote &emote, QPoint globalPointer, QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("ReactionPopup"));
    // The popup covers the whole window, not just the card, so that a press beside the card lands
    // here and closes it.
    setGeometry(window->rect());
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("ReactionCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#ReactionCard{background:white;border-radius:%1;}")
                              .arg(cssPx(ChattingStyle::emojiCardRadius)));
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(ChattingStyle::emojiCardBlur);
    shadow->setOffset(0, 2);
    shadow->setColor(AppColors::of(ChattingStyle::emojiCardShadow));
    m_card->setGraphicsEffect(shadow);
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(ChattingStyle::emojiCardPadding);
    row->setSpacing(ChattingStyle::emojiCardGap);
    for (const auto &[code, text] : emote.entries()) {
        auto *entry = new PlainLabel(text, m_card);
        entry->setTextFormat(Qt::PlainText);
        entry->setFont(emojiFont(24));
        entry->setCursor(Qt::PointingHandCursor);
        // The code travels with the label as a property, because the shared event filter gets only
        // the watched object and the shown text is the emoji, not the code.
        entry->setProperty("code", code);
        entry->installEventFilter(this);
        row->addWidget(entry);
        m_entries << entry;
    }
    row->addStretch(1);
    m_card->setFixedWidth(reactions::kPopupWidth);
    // The height is fitted after the entries are in and the width is fixed, and before the card is
    // moved to its place.
    m_card->adjustSize();
    // The pointer comes in screen coordinates, while popupPosition() calculates within the window.
    const QPoint local = window->mapFromGlobal(globalPointer);
    m_card->move(reactions::popupPosition(local, window->size()));
    show();
    raise();
}

void ReactionPopup::mousePressEvent(QMouseEvent *event)
{
    // A press inside the card does nothing here; choosing happens on release, in eventFilter().
    // The deletion is deferred because this object is still handling the event.
    if (!m_card->geometry().contains(event->position().toPoint())) {
        Q_EMIT closed();
        deleteLater();
    }
}

bool ReactionPopup::eventFilter(QObject *watched, QEvent *event)
{
    // The choice is reported before the closing, so a listener that drops the popup on closed()
    // has already received the code. Hiding at once matters because deleteLater() takes effect
    // only when control is back in the event loop.
    if (event->type() == QEvent::MouseButtonRelease) {
        const QString code = watched->property("code").toString();
        Q_EMIT chosen(code);
        Q_EMIT closed();
        hide();
        deleteLater();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

ReactionSender::ReactionSender(SendEmote sendEmote, bool vietnamese, Toast toast, QObject *parent)
    : QObject(parent)
    , m_sendEmote(std::move(sendEmote))
    , m_vietnamese(vietnamese)
    , m_toast(std::move(toast))
{
}

// Returns without waiting for the server. The lambda holds copies of the arguments, since the
// references may end before the request does. onApplied runs only after an accepted answer;
// failures end in a toast, if one is set.
void ReactionSender::send(const ChatDetail &message, const QString &code,
                          std::function<void(const ChatDetail &, const QString &)> onApplied)
{
    spawn([this, message, code, onApplied] { return sendTask(message, code, onApplied); },
          QStringLiteral("internal chat reaction"));
}

// The parameters are taken by value so that the coroutine keeps its own copies across the wait.
QCoro::Task<>
ReactionSender::sendTask(ChatDetail message, QString code,
                         std::function<void(const ChatDetail &, const QString &)> onApplied)
{
    QPointer<ReactionSender> self(this);
    std::exception_ptr failure;
    SendReactModel answer;
    try {
        // The call itself stands inside the try, so an error thrown before the wait begins is
        // handled like one thrown during it.
        auto request = m_sendEmote(int(message.id), code);
        answer = co_await std::move(request);
    } catch (...) {
        // The error is only stored here: reporting it needs members, and those may be used only
        // after the check that the sender still exists.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        qCWarning(lcReact).noquote()
            << "Sending a reaction failed:" << GuardedZone::describe(failure);
        if (m_toast)
            m_toast(ChatTexts::edition(m_vietnamese).text(ChatText::unachievable));
        co_return;
    }
    // An answer that arrived but was refused shows the server's own error text, unlike a failed
    // request, which shows the general one.
    if (!answer.success) {
        if (m_toast)
            m_toast(errorsText(answer.errors));
        co_return;
    }
    if (onApplied)
        onApplied(message, code);
}

// ---------------------------------------------------------------------------------------------

ListMemberReact::ListMemberReact(QList<DetailReact> reacts, RelativeUnit sx, RelativeUnit sy,
                                 MyEmote emote, ChatDetail message, Update onUpdate,
                                 SendEmote sendEmote, qint64 myId, bool vietnamese,
                                 std::function<void(const QString &)> toast, QWidget *parent)
    : QWidget(parent)
    , m_reacts(std::move(reacts))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_emote(std::move(emote))
    , m_message(std::move(message))
    , m_onUpdate(std::move(onUpdate))
    , m_sendEmote(std::move(sendEmote))
    , m_myId(myId)
    , m_vietnamese(vietnamese)
    , m_toast(std::move(toast))
    , m_unique(reactions::uniqueCodes(m_reacts))
    , m_tabs(new QTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ListMemberReact"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ListMemberReact{background:white;}"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setUsesScrollButtons(true);
    QFont tabFont = AppFonts::inter(16, 500);
    // Here the text font leads and the emoji font fills in, the reverse of emojiFont(), because
    // the first tab's label is words.
    tabFont.setFamilies({tabFont.family(), QStringLiteral("Noto Color Emoji")});
    m_tabs->setFont(tabFont);
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab{padding:%1 %2;color:rgba(0,0,0,0.6);border:none;"
                       "background:transparent;}"
                       "QTabBar::tab:selected{color:black;font-weight:600;}")
            .arg(cssPx(ChattingStyle::reactionTabPaddingV),
                 cssPx(ChattingStyle::reactionTabPaddingH)));
    // Tabs and pages are added in step, so a tab's index is also its page's index; the connection
    // below relies on that. A tab added without its page would shift the ones after it.
    m_tabs->addTab(QStringLiteral("Tất cả"));
    m_pages->addWidget(buildAllTab());
    for (const QString &code : m_unique) {
        m_tabs->addTab(reactions::display(code, m_emote));
        m_pages->addWidget(buildEmojiTab(code));
    }
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    box->addWidget(m_tabs);
    auto *rule = new QWidget(this);
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(
        QStringLiteral("background:%1;").arg(ChattingStyle::hex(ChattingStyle::divider)));
    box->addWidget(rule);
    box->addWidget(m_pages, 1);
}

namespace {

// A removable row gets only the hint and the hand cursor here. The tap itself is attached by the
// caller, which must pass the same condition for both.
QWidget *memberRow(const QString &name, const QString &right, bool removable, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("MemberReactRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(ChattingStyle::memberReactPadding);
    auto *left = new QVBoxLayout;
    left->setSpacing(ChattingStyle::memberReactGap);
    auto *who = new PlainLabel(name, row);
    who->setTextFormat(Qt::PlainText);
    who->setFont(AppFonts::inter(16, 500));
    left->addWidget(who);
    if (removable) {
        auto *hint = new PlainLabel(QStringLiteral("Nhấn để gỡ"), row);
        hint->setObjectName(QStringLiteral("RemoveHint"));
        hint->setFont(AppFonts::inter(14));
        hint->setStyleSheet(
            QStringLiteral("color:%1;").arg(ChattingStyle::hex(ChattingStyle::alertRed)));
        left->addWidget(hint);
        row->setCursor(Qt::PointingHandCursor);
    }
    line->addLayout(left, 1);
    auto *emoji = new PlainLabel(right, row);
    emoji->setTextFormat(Qt::PlainText);
    emoji->setFont(emojiFont(20));
    line->addWidget(emoji);
    return row;
}

QWidget *scrolling(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the area's width, so that rows span it. The area takes ownership of
    // the content in setWidget(), which is why the tabs can build it without a parent.
    area->setWidgetResizable(true);
    area->setWidget(content);
    area->setStyleSheet(QStringLiteral("background:white;"));
    return area;
}

// Gives a plain widget a tap action without subclassing it. The row is the parent, so the filter
// lives as long as the row and needs no other owner.
class RowTap final : public QObject
{
public:
    RowTap(QWidget *row, std::function<void()> action)
        : QObject(row)
        , m_action(std::move(action))
    {
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_action();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

QWidget *ListMemberReact::buildAllTab()
{
    auto *content = new QWidget;
    auto *box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (const DetailReact &entry : m_reacts) {
        QStringList shown;
        for (const QString &code : entry.reacts)
            shown << reactions::display(code, m_emote);
        // All of a member's codes are joined into one row, so a tap couldn't tell which one to
        // take back; the rows here are therefore not removable.
        box->addWidget(memberRow(entry.reactSenderName, shown.join(u' '), false, content));
    }
    box->addStretch(1);
    return scrolling(content, this);
}

QWidget *ListMemberReact::buildEmojiTab(const QString &code)
{
    auto *content = new QWidget;
    auto *box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (const DetailReact &entry : m_reacts) {
        // The code comes from m_unique, which was collected from these same entries, so at least
        // one row remains.
        if (!entry.reacts.contains(code))
            continue;
        const bool mine = entry.userId == m_myId;
        QWidget *row =
            memberRow(entry.reactSenderName, reactions::display(code, m_emote), mine, content);
        box->addWidget(row);
        auto *rule = new QWidget(content);
        rule->setFixedHeight(1);
        rule->setAttribute(Qt::WA_StyledBackground);
        rule->setStyleSheet(
            QStringLiteral("background:%1;").arg(ChattingStyle::hex(ChattingStyle::divider)));
        box->addWidget(rule);
        // Only the signed-in user's own row reacts to a tap. The new RowTap isn't stored because
        // its constructor makes it a child of the row.
        if (mine) {
            m_removable << row;
            new RowTap(row, [this, code] {
                spawn([this, code] { return removeTask(code); },
                      QStringLiteral("reaction take-back"));
            });
        }
    }
    box->addStretch(1);
    return scrolling(content, this);
}

QCoro::Task<> ListMemberReact::removeTask(QString code)
{
    QPointer<ListMemberReact> self(this);
    // Stays false both when the request throws and when the server refuses, so the two cases share
    // the toast below; only the thrown error is logged.
    bool ok = false;
    try {
        auto request = m_sendEmote(int(m_message.id), code);
        auto answer = co_await std::move(request);
        ok = answer.success;
    } catch (...) {
        qCWarning(lcReact).noquote()
            << "Taking a reaction back failed:" << GuardedZone::describe(std::current_exception());
    }
    // The sheet may have been closed during the wait, in which case neither the toast nor the
    // update follows.
    if (!self)
        co_return;
    if (!ok) {
        if (m_toast)
            m_toast(ChatTexts::edition(m_vietnamese).text(ChatText::failed));
        co_return;
    }
    // Closing may delete the sheet: keep what the update needs first.
    const Update update = m_onUpdate;
    const ChatDetail message = m_message;
    // From here on only the local copies may be used, not members. The sheet closes rather than
    // rebuilding its tabs, and the reaction change is left to the update callback, which gets the
    // message and the code.
    Q_EMIT closeRequested();
    if (update)
        update(message, code);
}

} // namespace zara::chatting
