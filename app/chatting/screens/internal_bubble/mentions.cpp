/*
 * Turns the composer's text into mention suggestions and into completed text, finds the messages
 * that mention a user, and shows the suggestions as tappable rows. One parser, which looks at the
 * text after the last "@", serves both suggesting and completing, so the two agree on whether a
 * mention is being typed. The cursor object keeps the indexes found in a message list and has to
 * be recomputed when that list changes, since inserted rows shift them. The suggestion widget
 * rebuilds its rows for each new set and reports a tap by user name, which is what the completion
 * takes.
 */
#include "chatting/screens/internal_bubble/mentions.h"

#include "chatting/screens/chatting_style.h"
#include "platform/search/fuzzy_search.h"
#include "ui/images/my_network_avatar.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::chatting {

namespace mentions {

namespace {

// Everything after the last "@" must be an allowed character: "hi @an" gives the query "an", a
// bare "@" gives an empty query, and "@an b" fails on the blank. The query is written only on
// success; a null pointer asks just for the yes or no.
bool typingMention(const QString &text, QString *query)
{
    const int at = text.lastIndexOf(u'@');
    if (at < 0)
        return false;
    const QString rest = text.mid(at + 1);
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.\\-]*$"));
    if (!allowed.match(rest).hasMatch())
        return false;
    if (query)
        *query = rest;
    return true;
}

} // namespace

// The id -1 together with the user name "all" is what SuggestionRow tests to draw the everyone
// row, so both values must stay in step with that test.
ChatUserSuggested everyone()
{
    ChatUserSuggested all;
    all.id = -1;
    all.name = QStringLiteral("All");
    all.username = QStringLiteral("all");
    return all;
}

std::optional<QList<ChatUserSuggested>>
suggest(const QString &text, const QList<ChatUserSuggested> &members, qint64 selfId)
{
    QString query;
    if (!typingMention(text, &query))
        return std::nullopt;
    QList<ChatUserSuggested> candidates;
    // The signed-in user is taken out before the search, because the hit indexes below refer to
    // this filtered list and not to members.
    for (const ChatUserSuggested &member : members) {
        if (member.id != selfId)
            candidates << member;
    }
    QList<ChatUserSuggested> result;
    if (query.isEmpty()) {
        result = candidates;
    } else {
        FuzzyOptions options;
        options.threshold = 0.2;
        options.location = 0;
        options.distance = 100;
        FuzzySearch search({FuzzyKey{QStringLiteral("username")}}, options);
        // The callback reads candidates by reference, so that list must stay unchanged until the
        // search is done.
        search.setCollection(int(candidates.size()),
                             [&](int index, int) { return candidates[index].username; });
        // Hits without a user name are dropped: choosing one would write just "@" and a blank.
        for (const FuzzyHit &hit : search.search(query)) {
            if (!candidates[hit.index].username.isEmpty())
                result << candidates[hit.index];
        }
    }
    const bool hasAll = std::any_of(result.cbegin(), result.cend(), [](const auto &u) {
        return u.username == QLatin1String("all");
    });
    // An entry already called "all" stands in for the everyone entry, so it isn't doubled.
    // Otherwise the entry is added even when nothing matched, so a mention being typed gets at
    // least one suggestion.
    if (!hasAll)
        result.prepend(everyone());
    return result;
}

std::optional<QString> complete(const QString &text, const QString &username)
{
    if (!typingMention(text, nullptr))
        return std::nullopt;
    // The text up to and including the last "@" is kept and the rest replaced: "hi @an" with
    // "anna" becomes "hi @anna ". The closing blank isn't an allowed mention character, so parsing
    // the new text finds no mention being typed.
    const int at = text.lastIndexOf(u'@');
    const QString written = username == QLatin1String("all") ? QStringLiteral("All") : username;
    return text.left(at + 1) + written + u' ';
}

QList<int> indexesOf(const QList<ChatDetail> &messages, const QString &username)
{
    QList<int> found;
    const QString own = u'@' + username;
    for (int i = 0; i < messages.size(); ++i) {
        const QString &content = messages[i].content;
        // With an empty user name the search text would be a lone "@" and match any message
        // holding one, so in that case only "@all" counts.
        if ((!username.isEmpty() && content.contains(own)) ||
            content.contains(QLatin1String("@all")))
            found << i;
    }
    return found;
}

} // namespace mentions

MentionCursor::MentionCursor(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kHighlightMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_highlighted = -1;
        Q_EMIT highlightChanged(-1);
    });
}

void MentionCursor::recompute(const QList<ChatDetail> &messages, const QString &username)
{
    m_indexes = mentions::indexesOf(messages, username);
    // The cursor is a position in m_indexes, not a message index. With 3 mentions a cursor of 2 is
    // kept, while 3, meaning the walk is over, goes back to 0.
    if (m_indexes.isEmpty())
        m_cursor = -1;
    else if (m_cursor < 0 || m_cursor >= m_indexes.size())
        m_cursor = 0;
    Q_EMIT badgeChanged();
}

void MentionCursor::next(const std::function<bool(int index)> &scrollTo)
{
    // Past this check m_cursor is a valid position, since recompute() leaves it at 0 or more
    // whenever there are mentions.
    if (!badgeShown())
        return;
    const int index = m_indexes[m_cursor];
    if (scrollTo && scrollTo(index)) {
        m_highlighted = index;
        Q_EMIT highlightChanged(index);
        m_timer->start(); // a later jump restarts it for its own row
    }
    // The step is taken even when the scroll failed, so a row that can't be reached doesn't hold
    // up the walk. After the last mention the cursor equals the list's size, which hides the badge
    // until recompute() runs again.
    ++m_cursor;
    Q_EMIT badgeChanged();
}

// ---------------------------------------------------------------------------------------------

namespace {

class SuggestionRow final : public QWidget
{
public:
    SuggestionRow(const ChatUserSuggested &user, bool first,
                  const std::function<double(double)> &sy, bool vietnamese,
                  std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("MentionRow"));
        setAttribute(Qt::WA_StyledBackground);
        // The selector names this row's object, so the labels inside don't get the border. The
        // first row has none, which leaves lines only between rows.
        setStyleSheet(first
                          ? QStringLiteral("#MentionRow{background:white;}")
                          : QStringLiteral("#MentionRow{background:white;border-top:1px solid %1;}")
                                .arg(ChattingStyle::hex(ChattingStyle::divider)));
        setFixedHeight(int(sy(ChattingStyle::mentionRowHeight)));
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(int(sy(ChattingStyle::mentionRowSide)), 0,
                                int(sy(ChattingStyle::mentionRowSide)), 0);
        row->setSpacing(int(sy(ChattingStyle::mentionRowGap)));
        const bool all = user.id == -1 && user.username == QLatin1String("all");
        if (all) {
            auto *icon = new PlainLabel(QStringLiteral("@"), this);
            icon->setAlignment(Qt::AlignCenter);
            icon->setFixedSize(int(sy(ChattingStyle::mentionIcon)),
                               int(sy(ChattingStyle::mentionIcon)));
            icon->setFont(AppFonts::inter(sy(16), 700));
            icon->setStyleSheet(QStringLiteral("color:white;background:%1;border-radius:%2;")
                                    .arg(ChattingStyle::hex(ChattingStyle::alertRed),
                                         cssPx(int(sy(ChattingStyle::mentionIcon / 2)))));
            row->addWidget(icon);
        } else {
            MyNetworkAvatar::Options options;
            options.url = user.avatar;
            options.name = user.name;
            options.size = 30;
            row->addWidget(new MyNetworkAvatar(sy, options, this));
        }
        Q_UNUSED(vietnamese);
        auto *name = new PlainLabel(all ? QStringLiteral("Báo cho cả nhóm") : user.name, this);
        name->setObjectName(QStringLiteral("MentionName"));
        name->setTextFormat(Qt::PlainText);
        name->setFont(AppFonts::inter(sy(16)));
        row->addWidget(name);
        auto *handle = new PlainLabel(all ? QStringLiteral("@All") : u'@' + user.username, this);
        handle->setObjectName(QStringLiteral("MentionHandle"));
        handle->setTextFormat(Qt::PlainText);
        handle->setFont(AppFonts::inter(sy(13), all ? 600 : 400));
        handle->setStyleSheet(QStringLiteral("color:rgba(0,0,0,0.6);"));
        row->addWidget(handle, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release inside the row, so moving the pointer out before letting go
        // cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

MentionSuggestions::MentionSuggestions(std::function<double(double)> sy, bool vietnamese,
                                       QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
{
    Q_UNUSED(vietnamese);
    setObjectName(QStringLiteral("MentionSuggestions"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    hide();
}

void MentionSuggestions::setSuggestions(const QList<ChatUserSuggested> &users)
{
    m_users = users;
    // Deleting the old rows also takes them out of the layout; clearing m_rows right after leaves
    // no dangling pointers for rows() to hand out.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (int i = 0; i < users.size(); ++i) {
        // The tap handler captures its own copy of the name, so it doesn't depend on the users
        // list after this call.
        const QString username = users[i].username;
        auto *row = new SuggestionRow(
            users[i], i == 0, m_sy, true, [this, username] { Q_EMIT chosen(username); }, this);
        layout()->addWidget(row);
        m_rows << row;
    }
    setVisible(!users.isEmpty());
}

} // namespace zara::chatting
