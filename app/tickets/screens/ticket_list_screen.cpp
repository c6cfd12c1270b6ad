/*
 * Keeps a strip of preset tabs in step with a stack of ticket pages, and decides when a page can
 * be reused. Presets come from the shell at first and later from the presets bloc, through
 * mirrorPresets. A tab change leads to showPage, which makes a page only if none exists or its
 * stored identity is out of date. Search and filter changes raise the reload counter, which
 * outdates the identities. m_tabs, m_pages and m_identities share the index of m_presets, so a
 * change in the number of presets must be followed by buildTabs.
 */
#include "tickets/screens/ticket_list_screen.h"

#include "data/common/my_handler.h"
#include "shared_screens/filter_button.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_page.h"
#include "tickets/screens/ticket_screens.h"
#include "tickets/screens/ticket_tap_label.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_presets_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/search_text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::tickets {

namespace {

// The preset strip: the selected tab on a light rounded background, a brand dot at the upper
// right of every tab with tickets.
class PresetTabBar final : public QTabBar
{
public:
    PresetTabBar(double dot, QWidget *parent)
        : QTabBar(parent)
        , m_dot(dot)
    {
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(true);
        QColor dim(tickets_style::black);
        dim.setAlphaF(tickets_style::unselectedTabOpacity);
        // The dimmed colour is written with its alpha part, since the plain name() form would drop
        // the opacity set above.
        setStyleSheet(QStringLiteral("QTabBar::tab{color:%1;padding:%3px %4px;border:none;"
                                     "background:transparent;}"
                                     "QTabBar::tab:selected{color:black;font-weight:600;"
                                     "background:%2;border-radius:%5px;}")
                          .arg(dim.name(QColor::HexArgb), QColor(tickets_style::selectedTab).name())
                          .arg(tickets_style::tabPaddingY)
                          .arg(tickets_style::tabPaddingX)
                          .arg(tickets_style::tabRadius));
    }

    // One entry per tab, by index, filled by refreshLabels. It may be shorter than the tab count
    // while tabs are being rebuilt, so readers check its size.
    QList<bool> dots;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first, so that the dots lie on top of the tab backgrounds.
        QTabBar::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(tickets_style::brand));
        for (int i = 0; i < count() && i < dots.size(); ++i) {
            if (!dots.at(i))
                continue;
            const QRect tab = tabRect(i);
            // Leaves two pixels to the tab's right() edge. With right() at 99 and a dot of 8, the
            // circle starts at 89 and ends at 97.
            painter.drawEllipse(QRectF(tab.right() - m_dot - 2, tab.top() + 2, m_dot, m_dot));
        }
    }

private:
    double m_dot;
};

} // namespace

TicketList::TicketList(TicketScreenDeps deps, Options options, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
{
    // The shell's presets let the tabs appear at once, before the bloc has answered. Without a
    // shell the list stays empty, because mirrorPresets also needs one.
    if (m_deps.shell)
        m_presets = m_deps.shell->presets();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString title = m_deps.text(TicketText::ticketList);
    auto *header = new QHBoxLayout;
    if (m_options.fullPage) {
        auto *back = new QToolButton(this);
        back->setArrowType(Qt::LeftArrow);
        back->setAutoRaise(true);
        connect(back, &QToolButton::clicked, this, [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pop();
        });
        header->addWidget(back);
        auto *label = new TicketTapLabel(
            [this] {
                if (m_deps.shell)
                    m_deps.shell->ticketScrollToTop();
            },
            this);
        label->setText(title);
        label->setAlignment(Qt::AlignCenter);
        header->addWidget(label, 1);
    } else {
        auto *label = new PlainLabel(title, this);
        label->setStyleSheet(QStringLiteral("font-weight:bold;"));
        header->addWidget(label, 1);
        auto *searchIcon = new QToolButton(this);
        searchIcon->setText(QStringLiteral("🔍"));
        searchIcon->setAutoRaise(true);
        connect(searchIcon, &QToolButton::clicked, this, [this] {
            // Search opens a separate full-page list, which starts with its own empty keyword and
            // filter and leaves this one as it is.
            TicketScreens::push(this,
                                new TicketList(m_deps, Options{true, false, {}, std::nullopt}));
        });
        header->addWidget(searchIcon);
    }
    column->addLayout(header);

    auto *tabs = new PresetTabBar(m_deps.sy(tickets_style::dotSize), this);
    m_tabs = tabs;
    column->addWidget(m_tabs);
    if (m_options.fullPage) {
        auto *row = new QHBoxLayout;
        const int side = int(m_deps.sx(tickets_style::cardPadding));
        row->setContentsMargins(side, 0, side, 0);
        // m_search and m_filterButton exist only on a full page, so other code checks them for
        // null.
        m_search = new SearchTextField(m_deps.sy, m_deps.sx,
                                       {m_deps.text(TicketText::inputSearchKeywords),
                                        [this](const QString &text) { search(text); },
                                        {},
                                        std::nullopt},
                                       this);
        row->addWidget(m_search, 1);
        m_filterButton = new FilterButton(
            m_deps.sy, FilterButtonType::ticket,
            [this](const QVariantMap &filter) { applyFilter(filter); }, {}, this);
        row->addWidget(m_filterButton);
        column->addLayout(row);
    }
    m_stack = new QStackedWidget(this);
    m_stack->setStyleSheet(QStringLiteral("QStackedWidget{background:white;border-radius:%1px;}")
                               .arg(m_deps.sy(tickets_style::panelRadius)));
    column->addWidget(m_stack, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Removing and adding tabs also emits this signal. Acting on it halfway through buildTabs
        // would reach into page lists that do not match the tabs yet.
        if (m_building)
            return;
        // Updates only set m_changed; the shell is told once, at the next tab change. The flag is
        // cleared before the call, so a nested tab change does not tell it again.
        if (m_changed) {
            m_changed = false;
            if (m_deps.shell)
                m_deps.shell->updateTicket();
        }
        showPage(index);
    });
    // Runs after the stack exists and the signal is connected, since it shows the first page.
    buildTabs();

    if (m_deps.presets) {
        m_deps.presets->listen(this, [this](const TicketPresetsState &state) {
            // Only a loaded state can change the presets, but the labels are refreshed for other
            // states too, because countAt reads the bloc's current state.
            if (const auto *loaded = std::get_if<TicketPresetLoaded>(&state))
                mirrorPresets(loaded->presets);
            refreshLabels();
        });
        // Requested after listening, so that the answer cannot be missed.
        m_deps.presets->add(GetPresetsEvent{});
    }
    if (m_deps.shell) {
        m_deps.shell->listen(this, [this](const TicketPulse &pulse) {
            namespace p = ticket_pulses;
            if (std::holds_alternative<p::MyCreated>(pulse)) {
                if (m_presets.isEmpty())
                    return;
                // The keyword is cleared before the filter is applied, because applying it makes
                // the current page again with whatever keyword is held then.
                m_keyword.clear();
                if (m_search)
                    m_search->lineEdit()->clear();
                if (m_deps.presets)
                    m_deps.presets->add(GetPresetsEvent{});
                // The button hands the empty filter to the list, which reloads every page.
                if (m_filterButton)
                    m_filterButton->apply({});
                else
                    applyFilter({});
                // Has no effect when no held preset has this id, so the current tab stays
                // selected.
                selectPreset(104);
            } else if (std::holds_alternative<p::ListsOutdated>(pulse)) {
                reloadAll();
            } else if (std::holds_alternative<p::InfoUpdated>(pulse)) {
                m_changed = true;
            } else if (std::holds_alternative<p::TaskCreated>(pulse)) {
                m_changed = true;
                if (m_deps.presets)
                    m_deps.presets->add(GetPresetsEvent{});
            } else if (const auto *preset = std::get_if<p::PresetChanged>(&pulse)) {
                selectPreset(preset->id);
            }
        });
    }
    if (m_options.initialPresetId && m_deps.shell) {
        const int id = *m_options.initialPresetId;
        // Waits for the event loop, so the constructor has finished before the shell is asked to
        // switch. With this as context, the call is dropped if the list is destroyed first.
        QTimer::singleShot(0, this, [this, id] { m_deps.shell->goToTicketPreset(id); });
    }
}

int TicketList::countAt(int index) const
{
    const QList<Preset> loaded =
        m_deps.presets ? presetsOf(m_deps.presets->state()) : QList<Preset>{};
    // The bloc's counts are used only when both lists have the same length, which also keeps index
    // valid in either. Otherwise the held count is shown. The caller must pass an index within
    // m_presets.
    if (loaded.size() == m_presets.size())
        return loaded.at(index).count;
    return m_presets.at(index).count;
}

QStringList TicketList::tabLabels() const
{
    QStringList labels;
    for (int i = 0; i < m_tabs->count(); ++i)
        labels << m_tabs->tabText(i);
    return labels;
}

bool TicketList::tabHasDot(int index) const
{
    // The cast relies on the constructor storing a PresetTabBar in m_tabs.
    const auto *tabs = static_cast<const PresetTabBar *>(m_tabs);
    return index >= 0 && index < tabs->dots.size() && tabs->dots.at(index);
}

int TicketList::currentIndex() const
{
    return m_tabs->currentIndex();
}

TicketPage *TicketList::currentPage() const
{
    const int index = m_tabs->currentIndex();
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

// Joins everything that makes a page's content differ. Keyword "printer", filter id 2, preset id 7
// and 5 reloads give "printer 2 7 5". The filter is represented by its counter, so applying an
// equal filter again still gives a new identity.
QString TicketList::pageIdentity(int index) const
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(m_keyword)
        .arg(m_filterId)
        .arg(m_presets.value(index).id)
        .arg(m_reloads);
}

void TicketList::buildTabs()
{
    m_building = true;
    // An empty bar reports -1, which becomes 0 here.
    const int selected = std::max(0, m_tabs->currentIndex());
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (TicketPage *page : m_pages) {
        if (page) {
            m_stack->removeWidget(page);
            // Deleted later rather than at once, because the rebuild may have been started from a
            // page's own callback.
            page->deleteLater();
        }
    }
    m_pages = QList<TicketPage *>(m_presets.size(), nullptr);
    m_identities = QStringList(m_presets.size(), QString());
    for (const Preset &preset : m_presets)
        m_tabs->addTab(preset.name);
    m_building = false;
    if (!m_presets.isEmpty()) {
        // Keeps the position, not the preset: with tab 4 selected and three presets left, min(4,
        // 2) selects tab 2.
        m_tabs->setCurrentIndex(std::min<int>(selected, m_presets.size() - 1));
        // Needed because setCurrentIndex emits nothing when the index is already current, as with
        // tab 0 after the tabs were added. If the signal did fire, this second call finds the page
        // ready.
        showPage(m_tabs->currentIndex());
    }
    refreshLabels();
}

void TicketList::refreshLabels()
{
    auto *tabs = static_cast<PresetTabBar *>(m_tabs);
    tabs->dots.clear();
    for (int i = 0; i < m_presets.size() && i < m_tabs->count(); ++i) {
        const int count = countAt(i);
        QString label = m_presets.at(i).name;
        // A preset "Open" with 3 tickets reads "Open (3)" and gets a dot; with 0 it reads "Open"
        // without one.
        if (count >= 1)
            label += QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
        m_tabs->setTabText(i, label);
        tabs->dots << (count >= 1);
    }
    // The tab bar knows nothing of the dots, so a repaint is requested in case no text changed.
    m_tabs->update();
}

void TicketList::showPage(int index)
{
    if (index < 0 || index >= m_presets.size())
        return;
    const QString identity = pageIdentity(index);
    // A page with a matching identity is only brought to the front, which preserves its state
    // between tab changes.
    if (!m_pages.at(index) || m_identities.at(index) != identity) {
        if (TicketPage *old = m_pages.at(index)) {
            m_stack->removeWidget(old);
            old->deleteLater();
        }
        TicketPage::Inputs inputs;
        inputs.preset = m_presets.at(index);
        inputs.keyword = m_keyword;
        inputs.filter = m_filter;
        inputs.callbacks.onTicketUpdated = [this](const Ticket &) { onTicketUpdateSuccess(); };
        inputs.callbacks.onTaskUpdated = [this] { onTaskUpdateSuccess(); };
        inputs.callbacks.onPick = m_options.onPick;
        const Preset preset = m_presets.at(index);
        // The page compares by preset value, not by index, so the answer stays right if the tabs
        // are rebuilt in another order. With no current tab, value() yields a default preset
        // instead of failing.
        inputs.isSelected = [this, preset] {
            return m_presets.value(m_tabs->currentIndex()) == preset;
        };
        auto *page = new TicketPage(m_deps, std::move(inputs));
        m_pages[index] = page;
        m_identities[index] = identity;
        m_stack->addWidget(page);
    }
    m_stack->setCurrentWidget(m_pages.at(index));
}

void TicketList::reloadAll()
{
    // Raised first, so that showPage below finds the current page's identity outdated and replaces
    // it.
    ++m_reloads;
    // Pages not shown are made again when their tab is next selected.
    for (int i = 0; i < m_pages.size(); ++i) {
        if (i != m_tabs->currentIndex() && m_pages.at(i)) {
            m_stack->removeWidget(m_pages.at(i));
            m_pages.at(i)->deleteLater();
            m_pages[i] = nullptr;
        }
    }
    showPage(m_tabs->currentIndex());
}

void TicketList::search(const QString &text)
{
    // Trimmed, so spaces around the words do not reach the pages; a text of spaces alone counts as
    // no keyword.
    m_keyword = text.trimmed();
    reloadAll();
}

void TicketList::applyFilter(const QVariantMap &filter)
{
    m_filter = filter;
    ++m_filterId;
    reloadAll();
}

// Switching goes through the tab bar's signal, so selecting the tab that is already current does
// not make its page again.
void TicketList::selectPreset(qint64 id)
{
    for (int i = 0; i < m_presets.size(); ++i) {
        if (m_presets.at(i).id == id) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
}

void TicketList::mirrorPresets(const QList<Preset> &loaded)
{
    if (!m_deps.shell)
        return;
    const QList<Preset> held = m_presets;
    // A different number of presets needs new tabs and pages, which also discards the pages made
    // so far.
    if (loaded.size() != held.size()) {
        m_deps.shell->setPresets(loaded);
        m_presets = loaded;
        buildTabs();
    } else if (MyHandler::compareTicketPreset(loaded, held)) {
        // Same presets in the same order: the preloads take the fresh names and counts.
        m_deps.shell->setPresets(loaded);
    }
}

// Called by a page after a ticket update. The presets are requested again for their counts, while
// the shell hears of the change at the next tab switch.
void TicketList::onTicketUpdateSuccess()
{
    m_changed = true;
    if (m_deps.presets)
        m_deps.presets->add(GetPresetsEvent{});
}

// Unlike a ticket update, this requests no presets and only marks the change for the next tab
// switch.
void TicketList::onTaskUpdateSuccess()
{
    m_changed = true;
}

} // namespace zara::tickets
