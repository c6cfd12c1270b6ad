#include "ui/text_fields/search_text_field.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/sizing/relative_unit.h"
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
        , m_glyph(sy(20))
    {
        setObjectName(QStringLiteral("searchClearButton"));
        setFixedSize(px(sy(28)), px(sy(32)));
        setContentsMargins(0, 0, px(sx(4)), 0);
    }

protected:
    void paintContent(QPainter &p) override
    {
        const QRectF area = contentsRect();
        const QRectF glyph(area.right() - m_glyph, area.center().y() - m_glyph / 2, m_glyph,
                           m_glyph);
        KitAssets::paint(p, glyph, QString::fromLatin1(KitIcons::cancelOutlined),
                         AppColors::withOpacity(AppColors::black, 0.4));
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
    setFixedHeight(px(m_sy(44)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(px(m_sx(20)), 0, px(m_sx(8)), 0);
    row->setSpacing(0);

    setUpFramelessEdit(m_edit, m_sy(16), m_options.hint);
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    auto *clear = new SearchClearButton(m_sy, m_sx);
    clear->setOnTap([this] {
        m_edit->clear();
        submit(QString());
        refreshClear();
    });
    m_clear = clear;
    row->addWidget(clear);

    MyIconButton::Options search;
    search.icon = QString::fromLatin1(KitIcons::search);
    search.color = AppColors::withOpacity(AppColors::black, 0.4);
    search.backgroundColor = Qt::transparent;
    search.type = MyIconButtonType::opacity;
    search.size = m_sy(28);
    search.onTap = [this] {
        if (QWidget *focused = m_edit->hasFocus() ? m_edit : nullptr)
            focused->clearFocus();
        submit(m_edit->text());
    };
    m_search = new MyIconButton(m_sy, search);
    row->addWidget(m_search);

    connect(m_edit, &QLineEdit::returnPressed, this, [this] { submit(m_edit->text()); });
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        refreshClear();
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    refreshClear();
}

TapFeedbackWidget *SearchTextField::clearButton() const
{
    return m_clear;
}

QString SearchTextField::text() const
{
    return m_edit->text();
}

QSize SearchTextField::sizeHint() const
{
    return {px(m_sx(240)), px(m_sy(44))};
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
    fillRoundedCard(p, rect(), m_sy(10),
                    m_options.backgroundColor.value_or(AppColors::of(AppColors::fieldFill)));
}

bool SearchTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        const QString text = m_edit->text();
        // Reported once the focus change has been applied, after whatever caused it.
        if (!text.isEmpty())
            QTimer::singleShot(0, this, [this, text] { submit(text); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zara
