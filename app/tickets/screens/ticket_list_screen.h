#pragma once

#include "data/models/preset.h"
#include "data/models/ticket.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;
class QTabBar;

namespace zara {
class FilterButton;
class SearchTextField;
} // namespace zara

namespace zara::tickets {

class TicketPage;

// The tickets grouped by preset: a strip of tabs with counts over one page of tickets per
// preset, kept alive while other tabs are shown. A full page has a title bar, a search box and
// a filter button; the home screen embeds it, and a picker sheet takes one ticket from it. The
// keyword and filter are shared by all pages; a change of either makes every page again.
class TicketList final : public QWidget
{
public:
    struct Options
    {
        bool fullPage = false;
        bool picker = false;
        std::function<void(const Ticket &)> onPick;
        std::optional<int> initialPresetId;
    };

    TicketList(TicketScreenDeps deps, Options options, QWidget *parent = nullptr);

    QList<Preset> presets() const { return m_presets; }
    QStringList tabLabels() const;
    // Whether the tab at index carries the count dot.
    bool tabHasDot(int index) const;
    int currentIndex() const;
    TicketPage *currentPage() const;
    const QString &keyword() const { return m_keyword; }
    const QVariantMap &filter() const { return m_filter; }
    int reloadCounter() const { return m_reloads; }
    bool changed() const { return m_changed; }
    QTabBar *tabBar() const { return m_tabs; }
    SearchTextField *searchField() const { return m_search; }
    FilterButton *filterButton() const { return m_filterButton; }
    // The identity of the page of preset index.
    QString pageIdentity(int index) const;

    void search(const QString &text);
    void applyFilter(const QVariantMap &filter);
    void selectPreset(qint64 id);

private:
    void buildTabs();
    void refreshLabels();
    void showPage(int index);
    void reloadAll();
    void mirrorPresets(const QList<Preset> &loaded);
    void onTicketUpdateSuccess();
    void onTaskUpdateSuccess();
    int countAt(int index) const;

    TicketScreenDeps m_deps;
    Options m_options;
    QList<Preset> m_presets;
    QString m_keyword;
    QVariantMap m_filter;
    int m_filterId = 0;
    int m_reloads = 0;
    bool m_changed = false;
    bool m_building = false;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<TicketPage *> m_pages;
    QStringList m_identities;
    SearchTextField *m_search = nullptr;
    FilterButton *m_filterButton = nullptr;
};

} // namespace zara::tickets
