#pragma once

#include "data/chat/chat_detail.h"
#include "data/models/chat_user_suggested.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>

class QTimer;

namespace zara::chatting {

// Mentions of colleagues in an internal conversation: "@" and a member's user name, or "@All".
namespace mentions {

// The everyone entry of the suggestions.
ChatUserSuggested everyone();

// The suggestions for the composer's whole text, or none when no mention is being typed (no
// "@", or the text after the last "@" holds something other than ASCII letters, digits, "_",
// "-" and "."). The members whose user name matches that text (approximately, from the start),
// in member order, never the signed-in user, headed by the everyone entry.
std::optional<QList<ChatUserSuggested>>
suggest(const QString &text, const QList<ChatUserSuggested> &members, qint64 selfId);

// The text with the mention being typed completed by the chosen user name and one blank ("all"
// writes "All"); none when no mention is being typed.
std::optional<QString> complete(const QString &text, const QString &username);

// Indexes of the messages (newest first) whose content holds "@" + the user name or "@all",
// both case-sensitive.
QList<int> indexesOf(const QList<ChatDetail> &messages, const QString &username);

} // namespace mentions

// The at-sign badge's walk through the mentions of the signed-in user: newest to oldest, one per
// tap, each row highlighted for 1.5 s.
class MentionCursor final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHighlightMs = 1500;

    explicit MentionCursor(QObject *parent = nullptr);

    // Recomputes from the list; the cursor starts again from the newest once it ran past the end.
    void recompute(const QList<ChatDetail> &messages, const QString &username);
    bool badgeShown() const { return !m_indexes.isEmpty() && m_cursor < m_indexes.size(); }
    const QList<int> &indexes() const { return m_indexes; }
    int cursor() const { return m_cursor; }
    int highlighted() const { return m_highlighted; }

    // The badge's tap: scroll (when the list can) to the next mention and highlight it.
    void next(const std::function<bool(int index)> &scrollTo);

Q_SIGNALS:
    void highlightChanged(int index); // -1 when cleared
    void badgeChanged();

private:
    QList<int> m_indexes;
    int m_cursor = -1;
    int m_highlighted = -1;
    QTimer *m_timer;
};

// The floating list of mention suggestions above the composer.
class MentionSuggestions final : public QWidget
{
    Q_OBJECT
public:
    MentionSuggestions(std::function<double(double)> sy, bool vietnamese,
                       QWidget *parent = nullptr);

    void setSuggestions(const QList<ChatUserSuggested> &users);
    const QList<ChatUserSuggested> &suggestions() const { return m_users; }
    QList<QWidget *> rows() const { return m_rows; }

Q_SIGNALS:
    void chosen(const QString &username);

private:
    std::function<double(double)> m_sy;
    QList<ChatUserSuggested> m_users;
    QList<QWidget *> m_rows;
};

} // namespace zara::chatting
