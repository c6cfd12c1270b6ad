#pragma once

#include "data/models/chat_user_suggested.h"
#include "platform/search/fuzzy_search.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace zara {

class SearchTextField;
class SelectorList;

// Picks several chat users out of a list, searched as the user types (by name and by user id,
// diacritics and case ignored), selected users first after each search. Every tap changes the
// caller's selection list in place and reports it; it has no title band and closes nothing
// (the page that embeds it has its own). The lists are taken right after the first frame.
class SearchSelector2 final : public QWidget
{
    Q_OBJECT
public:
    using Report = std::function<void(const QList<ChatUserSuggested> &)>;

    SearchSelector2(RelativeUnit sy, RelativeUnit sx, QList<ChatUserSuggested> items,
                    std::shared_ptr<QList<ChatUserSuggested>> selection, Report onChanged,
                    QWidget *parent = nullptr);

    const QList<ChatUserSuggested> &shown() const { return m_shown; }
    bool isSelected(const ChatUserSuggested &item) const;

    SearchTextField *searchField() const { return m_search; }
    QLabel *counterLabel() const { return m_counter; }
    SelectorList *list() const { return m_list; }

    void search(const QString &text);
    void tap(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void takeLists();
    void sortSelectedFirst();
    void refresh();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QList<ChatUserSuggested> m_items;
    std::shared_ptr<QList<ChatUserSuggested>> m_callerSelection;
    Report m_onChanged;
    FuzzySearch m_fuzzy;
    QList<ChatUserSuggested> m_shown;
    std::shared_ptr<QList<ChatUserSuggested>> m_selection =
        std::make_shared<QList<ChatUserSuggested>>();

    SearchTextField *m_search;
    QLabel *m_counter;
    SelectorList *m_list;
};

} // namespace zara
