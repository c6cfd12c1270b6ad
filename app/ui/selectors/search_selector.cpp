/*
 * Shows a searchable list of options under a band with two buttons, and can open itself in a
 * sheet. The constructor builds the widgets and posts takeLists, which fills in the options and
 * the caller's selection. From then on search rewrites m_shown, while tap changes m_selection and
 * reports it; both end in refresh, which derives rows, empty view and counter from these two
 * fields. Both band buttons end in close, which acts once per selector.
 */
#include "ui/selectors/search_selector.h"

#include "ui/buttons/tap_feedback_widget.h"
#include "ui/l10n/kit_texts.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/selectors/selector_list.h"
#include "ui/selectors/selectors_style.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/sheets/my_draggable_scrollable_sheet.h"
#include "ui/sheets/sheets_style.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

namespace {

// A white word of the title band that reacts to taps.
class BandButton final : public TapFeedbackWidget
{
public:
    BandButton(const QString &text, const QFont &font, std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Fade)
        , m_text(text)
    {
        setFont(font);
        setOnTap(std::move(onTap));
        setAccessibleName(text);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(m_text) + 2, metrics.height()};
    }

    void setText(const QString &text)
    {
        m_text = text;
        setAccessibleName(text);
        // A new word has a new width, so the layout has to ask sizeHint again; otherwise a longer
        // word would be cut off.
        updateGeometry();
        update();
    }

protected:
    void paintContent(QPainter &p) override
    {
        p.setFont(font());
        p.setPen(AppColors::of(AppColors::white));
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The light grey panel under the search area, top corners rounded.
class ListPanel final : public QWidget
{
public:
    explicit ListPanel(double corner)
        : m_corner(corner)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::of(SelectorsStyle::panel));
        QPainterPath path;
        // The shape reaches one corner radius below the widget, so its lower arcs are clipped away
        // and the bottom edge stays square. With a height of 100 and a corner of 20 the shape is
        // 120 high, and the lower arcs begin at 100.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, m_corner), m_corner, m_corner);
        p.drawPath(path);
    }

private:
    double m_corner;
};

QString idText(const nlohmann::json &id)
{
    // dump() would put quotes around a string, so strings are read directly: the string A1 gives
    // A1, the number 7 gives 7.
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>());
    return QString::fromStdString(id.dump());
}

bool sameId(const IdName &a, const IdName &b)
{
    // Signed and unsigned json integers both pass this test and are compared as long long. Other
    // pairs use json equality, where the string "7" differs from the number 7.
    if (a.id.is_number_integer() && b.id.is_number_integer())
        return a.id.get<long long>() == b.id.get<long long>();
    return a.id == b.id;
}

} // namespace

SearchSelector::SearchSelector(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_options(std::move(options))
    , m_fuzzy({{QStringLiteral("name"), 0.5}, {QStringLiteral("id"), 0.5}})
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The selection is dereferenced without a null test later on, so a missing list becomes an
    // empty one here.
    if (!m_options.initialSelection)
        m_options.initialSelection = std::make_shared<QList<IdName>>();
    // Refers to the member, as the parameter has been moved from by now.
    const auto &all = m_options.options;
    // Key numbers follow the order of the fields given to m_fuzzy: 0 is the name, 1 the id. Hits
    // come back as positions in this list, so it must keep its order afterwards.
    m_fuzzy.setCollection(int(all.size()), [&all](int i, int key) {
        return key == 0 ? all[i].name : idText(all[i].id);
    });

    m_cancel = new BandButton(QString(), AppFonts::inter(m_sy(SelectorsStyle::bandText), 400),
                              [this] { close(); });
    // Reports even when nothing was tapped, and does so before closing.
    m_done =
        new BandButton(QString(), AppFonts::inter(m_sy(SelectorsStyle::bandText), 600), [this] {
            report();
            close();
        });
    auto *band = new QHBoxLayout;
    band->setContentsMargins(
        px(m_sx(SelectorsStyle::bandPaddingX)), px(m_sy(SelectorsStyle::bandPaddingY)),
        px(m_sx(SelectorsStyle::bandPaddingX)), px(m_sy(SelectorsStyle::bandPaddingY)));
    band->addWidget(m_cancel);
    band->addStretch(1);
    band->addWidget(m_done);

    m_searchArea = new QWidget;
    auto *searchColumn = new QVBoxLayout(m_searchArea);
    searchColumn->setContentsMargins(px(m_sx(SelectorsStyle::searchPaddingX)), 0,
                                     px(m_sx(SelectorsStyle::searchPaddingX)),
                                     px(m_sy(SelectorsStyle::searchGap)));
    searchColumn->setSpacing(px(m_sy(SelectorsStyle::searchGap)));
    m_search = new SearchTextField(m_sy, m_sx,
                                   {.onChanged = [this](const QString &text) { search(text); }});
    searchColumn->addWidget(m_search);
    m_counter = new PlainLabel;
    m_counter->setFont(AppFonts::inter(m_sy(SelectorsStyle::counterText)));
    QPalette white = m_counter->palette();
    white.setColor(QPalette::WindowText, AppColors::of(AppColors::white));
    m_counter->setPalette(white);
    m_counter->setAlignment(Qt::AlignRight);
    // In single choice the counter stays hidden, though refresh still updates its text.
    m_counter->setVisible(m_options.multiple);
    searchColumn->addWidget(m_counter);
    // Without options there is nothing to search, so the field and counter disappear together.
    m_searchArea->setVisible(!all.isEmpty());

    m_panel = new ListPanel(m_sy(SelectorsStyle::panelCorner));
    auto *panelColumn = new QVBoxLayout(m_panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    m_list = new SelectorList(m_sy, m_sx, [this](int index) { tap(index); });
    panelColumn->addWidget(m_list);
    // The blank message is only a filler until retranslate sets the real one.
    m_empty = new ErrorView({.message = QStringLiteral(" ")}, m_sy, m_sx);
    panelColumn->addWidget(m_empty);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(band);
    column->addWidget(m_searchArea);
    column->addWidget(m_panel, 1);

    // From here on the controller's offset and jumpTo act on this list.
    if (m_options.scrollController)
        m_options.scrollController->attach(m_list);
    // Needs every widget above to exist, as it writes to the buttons, search field, empty view,
    // list and counter. m_shown is still empty at this point, so the empty view shows until
    // takeLists runs.
    retranslate();
    // The lists are taken right after the first frame.
    QTimer::singleShot(0, this, &SearchSelector::takeLists);
}

SearchSelector::~SearchSelector() = default;

void SearchSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    retranslate(); // the kit's table of the place the selector is shown at
}

void SearchSelector::retranslate()
{
    static_cast<BandButton *>(m_cancel)->setText(KitTexts::text(this, KitText::cancel));
    static_cast<BandButton *>(m_done)->setText(KitTexts::text(this, KitText::done));
    m_search->lineEdit()->setPlaceholderText(KitTexts::text(this, KitText::searchKeywordsHint));
    // The message depends on the full option list, not on m_shown: no options at all gives one
    // text, a search without hits the other.
    m_empty->messageLabel()->setText(KitTexts::text(
        this, m_options.options.isEmpty() ? KitText::noSelector : KitText::noSelectorFound));
    // Row texts and the counter's word depend on the language too, so they are rebuilt as well.
    refresh();
}

// Runs from the event loop, and not at all if the selector is destroyed first. Options and
// selection are set before the one refresh, so the first filled list already has its ticks.
void SearchSelector::takeLists()
{
    m_shown = m_options.options;
    m_selection = m_options.initialSelection;
    refresh();
}

bool SearchSelector::isSelected(const IdName &option) const
{
    return std::any_of(m_selection->cbegin(), m_selection->cend(),
                       [&](const IdName &s) { return sameId(s, option); });
}

QString SearchSelector::rowText(const IdName &option) const
{
    // The language chooses the name only when both are present. Otherwise the row joins id and
    // toText: id 7 with the text North reads "7-North".
    if (!option.nameVi.isEmpty() && !option.nameEn.isEmpty())
        return KitTexts::vietnamese(this) ? option.nameVi : option.nameEn;
    return idText(option.id) + QLatin1Char('-') + toText(option);
}

void SearchSelector::search(const QString &text)
{
    // Blanks alone count as no keyword and bring back the full list.
    const QString keyword = text.trimmed();
    if (keyword.isEmpty()) {
        m_shown = m_options.options;
    } else {
        m_shown.clear();
        // Rows keep the order in which the search returns its hits.
        for (const FuzzyHit &hit : m_fuzzy.search(keyword))
            m_shown.push_back(m_options.options[hit.index]);
    }
    refresh();
}

void SearchSelector::tap(int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    const IdName option = m_shown[index];
    if (m_selection->contains(option)) {
        // In single choice a tap on the chosen option changes nothing and reports nothing, so a
        // choice can be replaced but not cleared.
        if (!m_options.multiple)
            return;
        m_selection->removeAll(option);
    } else if (m_options.multiple) {
        m_selection->push_back(option);
    } else {
        // A new list, rather than a change to the old one, leaves the caller's initial list as it
        // was.
        m_selection = std::make_shared<QList<IdName>>(QList<IdName>{option});
    }
    report();
    refresh();
}

void SearchSelector::report()
{
    // This copy of the pointer keeps the list alive and gives both callbacks the same one, even if
    // m_selection is replaced in between.
    const auto selection = m_selection; // the callbacks may close the sheet
    if (m_options.onSelected)
        m_options.onSelected(*selection);
    if (m_options.onSelectedIdName)
        m_options.onSelectedIdName(QList<IdName>(*selection));
}

void SearchSelector::close()
{
    if (m_closed)
        return;
    // Set before the sheet is asked to close, so a second tap on either button stops at the test
    // above.
    m_closed = true;
    // Unless a report has closed the sheet already.
    SheetClosing::close(this);
}

void SearchSelector::refresh()
{
    std::vector<SelectorList::Row> rows;
    rows.reserve(std::size_t(m_shown.size()));
    // Rows must follow the order of m_shown, because tap looks up the reported index there.
    for (const IdName &option : m_shown)
        rows.push_back({rowText(option), isSelected(option)});
    m_list->setRows(std::move(rows));
    // A keyboard higher than the allowance selects the smaller formula without it; a height equal
    // to the allowance still takes the other branch. The allowance is added after scaling, so it
    // is plain pixels.
    m_list->setBottomSpace(KeyboardInset::height() > SelectorsStyle::keyboardAllowance
                               ? px(m_sy(SelectorsStyle::listEndWithKeyboard))
                               : px(m_sy(SelectorsStyle::listEnd)) +
                                     SelectorsStyle::keyboardAllowance);
    // Exactly one of the list and the empty view is set visible.
    m_list->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
    // The total counts all options, not the hits: with 2 chosen out of 15 and a search that leaves
    // 3 rows, the text ends in "2 / 15".
    m_counter->setText(KitTexts::text(this, KitText::chosen) + QLatin1Char(' ') +
                       QString::number(m_selection->size()) + QStringLiteral(" / ") +
                       QString::number(m_options.options.size()));
}

void SearchSelector::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::of(SelectorsStyle::background));
    const double r = SelectorsStyle::backgroundCorner;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.drawPath(path);
}

// Here sx comes before sy, while the constructor takes sy first. Both have the same type, so a
// swapped pair would compile without complaint.
ModalSheetRoute *SearchSelector::openSheet(QWidget *context, QList<IdName> options,
                                           Report onSelected,
                                           std::shared_ptr<QList<IdName>> initialSelection,
                                           RelativeUnit sx, RelativeUnit sy, bool multiple,
                                           Report onSelectedIdName)
{
    MyBottomSheet::dismissKeyboard(context);
    // Measured once per run, from the window the context lives in.
    MyDraggableScrollableSheet::maxSizeLargeBottomSheet(context);
    // The builder captures by value; through this pointer its copies share one list, and each
    // selector built takes its own copy from it.
    auto shared = std::make_shared<QList<IdName>>(std::move(options));
    auto *sheet = new MyDraggableScrollableSheet(
        MyDraggableScrollableSheetSize::large, false,
        [=](QWidget *, ScrollController *controller, std::function<void()>) -> QWidget * {
            auto *selector = new SearchSelector(sy, sx,
                                                {.options = *shared,
                                                 .initialSelection = initialSelection,
                                                 .onSelected = onSelected,
                                                 .onSelectedIdName = onSelectedIdName,
                                                 .multiple = multiple,
                                                 .scrollController = controller});
            return new KitSheetFrame(selector, sy(SheetsStyle::selectorCorner), QMargins());
        });
    ModalSheetRoute::Options routeOptions;
    routeOptions.dismissible = false;
    routeOptions.draggable = false;
    routeOptions.fill = true;
    return MyBottomSheet::open(context, sheet, std::move(routeOptions));
}

} // namespace zara
