#pragma once

#include "chatting/models/conversation_info.h"
#include "chatting/screens/social/social_chat.h"
#include "ui/sizing/relative_unit.h"

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class QToolButton;

namespace zara::chatting {

// The group picker of the filter sheet: a box that filters the groups by name (in lower case) as
// it is typed in, and a list that unfolds under it; a picked group is reported through onChanged.
class SearchableDropdown final : public QWidget
{
    Q_OBJECT
public:
    SearchableDropdown(QString hint, QList<ConversationGroup> items, ConversationGroup selected,
                       std::function<void(const ConversationGroup &)> onChanged,
                       QWidget *parent = nullptr);
    ~SearchableDropdown() override;

    // New items keep the box text; the entries follow the text.
    void setItems(QList<ConversationGroup> items);

    QLineEdit *box() const { return m_box; }
    QToolButton *clearButton() const { return m_clear; }
    QToolButton *arrowButton() const { return m_arrow; }
    // The unfolded list, null while folded.
    QListWidget *unfolded() const { return m_list; }
    bool isOpen() const { return m_list != nullptr; }
    const QList<ConversationGroup> &entries() const { return m_entries; }

    void showDropdown();
    void hideDropdown();
    void toggleDropdown();
    // Reports the entry at row and folds the list.
    void pick(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filterData(const QString &text);
    void fillList();
    void placeList();

    QList<ConversationGroup> m_items;
    QList<ConversationGroup> m_entries;
    std::function<void(const ConversationGroup &)> m_onChanged;
    QLineEdit *m_box = nullptr;
    QToolButton *m_clear = nullptr;
    QToolButton *m_arrow = nullptr;
    QPointer<QListWidget> m_list;
};

// The filter sheet's content: the group, the type, unread only and not replied only. Every
// choice is sent at once to the list's state machine, one event per action; the content is
// redrawn on each of its states.
class SocialChatGroups final : public QWidget
{
    Q_OBJECT
public:
    SocialChatGroups(SocialChatDeps deps, RelativeUnit sy, RelativeUnit sx,
                     QWidget *parent = nullptr);

    // Opens the sheet over context.
    static SocialChatGroups *show(QWidget *context, const SocialChatDeps &deps, RelativeUnit sy,
                                  RelativeUnit sx);

    QLabel *formLabel() const { return m_form; }
    SearchableDropdown *groupPicker() const { return m_groups; }
    QComboBox *typeSelector() const { return m_types; }
    QCheckBox *unreadBox() const { return m_unread; }
    QCheckBox *notRepliedBox() const { return m_notReplied; }

private:
    void onState(const SocialChatState &state);

    SocialChatDeps m_deps;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QLabel *m_form = nullptr;
    SearchableDropdown *m_groups = nullptr;
    QComboBox *m_types = nullptr;
    QCheckBox *m_unread = nullptr;
    QCheckBox *m_notReplied = nullptr;
};

} // namespace zara::chatting
