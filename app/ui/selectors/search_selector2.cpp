/*
 * Lets the user tick several people in a panel of fixed height, with a search by name and id, a
 * counter and a list. The constructor builds the widgets and posts takeLists, which switches to
 * the caller's shared selection and the full list of items. search rebuilds m_shown and puts
 * ticked users first, whereas tap edits the shared selection, reports it and redraws without
 * sorting. Users are matched by id throughout, and refresh turns the current state into rows and
 * counter text.
 */
#include "ui/selectors/search_selector2.h"

#include "ui/l10n/kit_texts.h"
#include "ui/selectors/selector_list.h"
#include "ui/selectors/selectors_style.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zara {

// A null selection is replaced by an empty list of the widget's own, so takeLists always has a
// list to switch to.
SearchSelector2::SearchSelector2(RelativeUnit sy, RelativeUnit sx, QList<ChatUserSuggested> items,
                                 std::shared_ptr<QList<ChatUserSuggested>> selection,
                                 Report onChanged, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_items(std::move(items))
    , m_callerSelection(selection ? std::move(selection)
                                  : std::make_shared<QList<ChatUserSuggested>>())
    , m_onChanged(std::move(onChanged))
    , m_fuzzy({{QStringLiteral("name"), 0.5}, {QStringLiteral("id"), 0.5}})
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(px(m_sy(SelectorsStyle::peoplePanel)));
    // Key 0 is the name and key 1 the id, as in the field list given to m_fuzzy. Hits are
    // positions in m_items, so that list must not be reordered; sorting is done on m_shown.
    m_fuzzy.setCollection(int(m_items.size()), [this](int i, int key) {
        return key == 0 ? m_items[i].name : QString::number(m_items[i].id);
    });
    m_search = new SearchTextField(m_sy, m_sx,
                                   {.onChanged = [this](const QString &text) { search(text); }});
    m_counter = new PlainLabel;
    m_counter->setFont(AppFonts::inter(m_sy(SelectorsStyle::counterText)));
    m_counter->setAlignment(Qt::AlignRight);
    m_list = new SelectorList(
        m_sy, m_sx, [this](int index) { tap(index); }, true);
    auto *panel = new QWidget;
    panel->setFixedHeight(px(m_sy(SelectorsStyle::peopleList)));
    // A plain child widget paints its palette's Window colour only when this is on; without it the
    // grey would not appear.
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, AppColors::of(SelectorsStyle::panel));
    panel->setPalette(grey);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(m_list);

    auto *column = new QVBoxLayout(this);
    const int side = px(m_sx(SelectorsStyle::searchPaddingX));
    column->setContentsMargins(side, px(m_sy(SelectorsStyle::bandPaddingY)), side, 0);
    column->setSpacing(px(m_sy(SelectorsStyle::searchGap)));
    column->addWidget(m_search);
    column->addWidget(m_counter);
    column->addWidget(panel);
    // Takes up the height left over, since the list panel has a fixed height of its own.
    column->addStretch(1);
    refresh();
    QTimer::singleShot(0, this, &SearchSelector2::takeLists);
}

void SearchSelector2::takeLists()
{
    m_selection = m_callerSelection;
    m_shown = m_items;
    sortSelectedFirst();
    refresh();
}

bool SearchSelector2::isSelected(const ChatUserSuggested &item) const
{
    return std::any_of(m_selection->cbegin(), m_selection->cend(),
                       [&](const ChatUserSuggested &s) { return s.id == item.id; });
}

void SearchSelector2::sortSelectedFirst()
{
    // The stable sort keeps the earlier order within the ticked and the unticked group. If B and D
    // are ticked, A B C D becomes B D A C.
    std::stable_sort(m_shown.begin(), m_shown.end(),
                     [this](const ChatUserSuggested &a, const ChatUserSuggested &b) {
                         // True only for a ticked user before an unticked one. Two users in the
                         // same state compare as equal, which the sort needs for a consistent
                         // order.
                         return isSelected(a) && !isSelected(b);
                     });
}

void SearchSelector2::search(const QString &text)
{
    const QString keyword = text.trimmed();
    if (keyword.isEmpty()) {
        m_shown = m_items;
    } else {
        m_shown.clear();
        for (const FuzzyHit &hit : m_fuzzy.search(keyword))
            m_shown.push_back(m_items[hit.index]);
    }
    // Applies to hits as well, so a ticked user moves ahead of a better match that is not ticked.
    sortSelectedFirst();
    refresh();
}

void SearchSelector2::tap(int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    const ChatUserSuggested item = m_shown[index];
    // Removal goes by id, so an entry whose other fields differ from the tapped item leaves too,
    // and isSelected is false afterwards.
    if (isSelected(item))
        m_selection->removeIf([&](const ChatUserSuggested &s) { return s.id == item.id; });
    else
        m_selection->push_back(item);
    if (m_onChanged)
        m_onChanged(*m_selection);
    refresh(); // a tapped user keeps its place until the next search
}

void SearchSelector2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Texts are looked up through this widget, so they are fetched again each time it is shown;
    // the refresh below does the same for the counter's word.
    m_search->lineEdit()->setPlaceholderText(KitTexts::text(this, KitText::searchKeywordsHint));
    refresh();
}

void SearchSelector2::refresh()
{
    std::vector<SelectorList::Row> rows;
    // Keeps the order of m_shown, where tap looks up the index it is given.
    for (const ChatUserSuggested &item : m_shown)
        rows.push_back({item.name, isSelected(item), item.username, item.avatar});
    m_list->setRows(std::move(rows));
    m_counter->setText(KitTexts::text(this, KitText::chosen) + QLatin1Char(' ') +
                       QString::number(m_selection->size()) + QStringLiteral(" / ") +
                       QString::number(m_items.size()));
}

void SearchSelector2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::of(AppColors::white));
    const double r = m_sy(SelectorsStyle::panelCorner);
    QPainterPath path;
    // Extending the shape by r below the widget clips its lower arcs, so only the top corners look
    // round.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.drawPath(path);
}

} // namespace zara
