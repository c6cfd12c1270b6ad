/*
 * Builds a one-line search input with a clear button and a search button, and routes their events
 * to two callbacks. A text change goes through the input's textChanged signal to refreshClear and
 * onChanged, while Enter, both buttons and a focus loss go through submit(). The clear button
 * stays in the row throughout and is only shown or hidden. A focus loss reports later, from the
 * event loop; the other routes report at once.
 */
#include "ui/text_fields/search_text_field.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"
#include "ui/text_fields/text_fields_style.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/rounded_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <cmath>

namespace zara {

namespace {

// The circled cross that empties the search text; dims while pressed.
class SearchClearButton final : public TapFeedbackWidget
{
public:
    SearchClearButton(const RelativeUnit &sy, const RelativeUnit &sx)
        : TapFeedbackWidget(Feedback::Fade)
        , m_glyph(sy(TextFieldsStyle::searchClearGlyph))
    {
        setObjectName(QStringLiteral("searchClearButton"));
        setFixedSize(px(sy(TextFieldsStyle::searchClearWidth)),
                     px(sy(TextFieldsStyle::searchClearHeight)));
        // The margin only moves contentsRect(), against which the glyph is right-aligned; the
        // button keeps its full fixed size.
        setContentsMargins(0, 0, px(sx(TextFieldsStyle::searchClearEnd)), 0);
    }

protected:
    void paintContent(QPainter &p) override
    {
        const QRectF area = contentsRect();
        const QRectF glyph(area.right() - m_glyph, area.center().y() - m_glyph / 2, m_glyph,
                           m_glyph);
        KitAssets::paint(p, glyph, QString::fromLatin1(KitIcons::cancelOutlined),
                         AppColors::withOpacity(AppColors::black, TextFieldsStyle::glyphOpacity));
    }

private:
    double m_glyph;
};

} // namespace

SearchTextField::SearchTextField(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_options(std::move(options))
    , m_edit(new QLineEdit)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(px(m_sy(TextFieldsStyle::searchHeight)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(px(m_sx(TextFieldsStyle::searchStart)), 0,
                            px(m_sx(TextFieldsStyle::searchEnd)), 0);
    row->setSpacing(0);

    setUpFramelessEdit(m_edit, m_sy(TextFieldsStyle::searchTextSize), m_options.hint);
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    auto *clear = new SearchClearButton(m_sy, m_sx);
    clear->setOnTap([this] {
        // clear() emits textChanged, so onChanged hears the empty text before onSubmitted does.
        m_edit->clear();
        submit(QString());
        refreshClear();
    });
    m_clear = clear;
    row->addWidget(clear);

    MyIconButton::Options search;
    search.icon = QString::fromLatin1(KitIcons::search);
    search.color = AppColors::withOpacity(AppColors::black, TextFieldsStyle::glyphOpacity);
    search.backgroundColor = AppColors::of(AppColors::transparent);
    search.type = MyIconButtonType::opacity;
    search.size = m_sy(TextFieldsStyle::searchButton);
    search.onTap = [this] {
        // Dropping the focus with text present also queues the report in eventFilter; the direct
        // call covers an empty text and an unfocused field.
        if (QWidget *focused = m_edit->hasFocus() ? m_edit : nullptr)
            focused->clearFocus();
        submit(m_edit->text());
    };
    m_search = new MyIconButton(m_sy, search);
    row->addWidget(m_search);

    // Enter leaves the focus where it is, so a later focus loss reports the text again;
    // onSubmitted has to accept repeats.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { submit(m_edit->text()); });
    // textChanged also fires for text set by code, so onChanged is not limited to typing.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        refreshClear();
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    refreshClear();
}

TapFeedbackWidget *SearchTextField::clearButton() const
{
    // Returns the button even while it is hidden; test its visibility to learn whether it is
    // offered.
    return m_clear;
}

QString SearchTextField::text() const
{
    return m_edit->text();
}

QSize SearchTextField::sizeHint() const
{
    return {px(m_sx(TextFieldsStyle::searchWidthHint)), px(m_sy(TextFieldsStyle::searchHeight))};
}

void SearchTextField::submit(const QString &text)
{
    if (m_options.onSubmitted)
        m_options.onSubmitted(text);
}

void SearchTextField::refreshClear()
{
    if (m_clear)
        m_clear->setVisible(!m_edit->text().isEmpty());
}

void SearchTextField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fillRoundedCard(p, rect(), m_sy(TextFieldsStyle::searchCorner),
                    m_options.backgroundColor.value_or(AppColors::of(AppColors::fieldFill)));
}

bool SearchTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // Copied now, so an edit before the timer fires does not alter the report; with this as
        // context, the call is dropped if the field is destroyed first.
        const QString text = m_edit->text();
        // Reported once the focus change has been applied, after whatever caused it.
        if (!text.isEmpty())
            QTimer::singleShot(0, this, [this, text] { submit(text); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zara
