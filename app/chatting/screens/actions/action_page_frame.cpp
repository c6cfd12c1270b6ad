/*
 * Builds the common shell of a page, a title bar with a back button above a scrolling body, and
 * paints a background picture behind it. Many sizes pass through two scaling functions given at
 * construction. Texts that come from the text table are set through callbacks, which run once when
 * bound and again on the first show, before placed() is called. The remaining functions make the
 * parts that fill a page, such as the search field, cards, spinners and tables.
 */
#include "chatting/screens/actions/action_page_frame.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// An empty unit could not be called, so it is replaced by one that changes nothing: 18 stays 18.
RelativeUnit orIdentity(RelativeUnit unit)
{
    return unit ? unit : RelativeUnit([](double v) { return v; });
}

} // namespace

ActionPageFrame::ActionPageFrame(const QString &background, RelativeUnit sy, RelativeUnit sx,
                                 QWidget *parent)
    : QWidget(parent)
    , m_sy(orIdentity(std::move(sy)))
    , m_sx(orIdentity(std::move(sx)))
    , m_background(background)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the colour on the bar; a rule without it would also reach the child
    // widgets.
    bar->setStyleSheet(
        QStringLiteral("#titleBar { background: %1; }").arg(AppColors::css(AppColors::brand)));
    bar->setFixedHeight(int(m_sx(ChattingStyle::actionBarHeight)));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(int(m_sx(ChattingStyle::actionBarSide)), 0,
                               int(m_sx(ChattingStyle::actionBarSide)), 0);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setText(QStringLiteral("\u2039"));
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setStyleSheet(QStringLiteral("QToolButton { border: none; color: white; "
                                         "font-size: %1; font-weight: 600; }")
                              .arg(cssPx(ChattingStyle::actionBackFont)));
    // The lambda drops the checked flag of clicked, which would otherwise arrive in closePage() as
    // the page's result.
    connect(m_back, &QToolButton::clicked, this, [this] { closePage(); });
    barRow->addWidget(m_back);
    m_title = new PlainLabel(bar);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(AppFonts::inter(m_sy(18), 700));
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    barRow->addWidget(m_title, 1);
    // Blank space as wide as the back button balances it on the right, so the title is centred in
    // the bar and not just in the room left over.
    barRow->addSpacing(m_back->sizeHint().width());
    column->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // A filled viewport would cover what paintEvent() draws behind the body.
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(
        int(m_sx(ChattingStyle::actionBodySide)), int(m_sy(ChattingStyle::actionBodyTop)),
        int(m_sx(ChattingStyle::actionBodySide)), int(m_sy(ChattingStyle::actionBodyGap)));
    m_body->setSpacing(int(m_sy(ChattingStyle::actionBodyGap)));
    // The scroll area takes ownership of content here; its layout has to be in place before this
    // call.
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);
}

void ActionPageFrame::setTitle(const QString &title)
{
    m_title->setText(title);
}

// Runs the callback at once, so the widget has its text before it is shown, and keeps it for the
// first show. A callback must therefore bear being run twice, and whatever it captures must live
// until then. One bound after the first show is not run again by showEvent().
void ActionPageFrame::bindText(std::function<void(const ChatTextTable &)> apply)
{
    apply(*ChatTexts::of(this));
    m_texts.append(std::move(apply));
}

void ActionPageFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears; the texts and placed() belong to the
    // first one only.
    if (m_placed)
        return;
    // Set before the callbacks, so a show event they cause cannot start a second round.
    m_placed = true;
    const auto texts = ChatTexts::of(this);
    for (const auto &apply : m_texts)
        apply(*texts);
    placed();
}

void ActionPageFrame::closePage(const QVariant &result)
{
    // Without a navigator the page stays open and the result is dropped.
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop(result);
}

void ActionPageFrame::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Painted first, so the page still has a colour when the picture is missing or partly
    // transparent.
    painter.fillRect(rect(), AppColors::of(ChattingStyle::accentOrange));
    const QImage picture = KitAssets::coverImage(m_background, size());
    if (!picture.isNull())
        painter.drawImage(rect(), picture);
    QWidget::paintEvent(event);
}

// Adds the box to the body and hands back the edit and the clear button. The button starts hidden
// and no signals are connected here, so showing it and reacting to it is left to the caller.
ActionPageFrame::SearchField ActionPageFrame::addSearchField(int height)
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("searchBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#searchBox { background: white; border-radius: %1; }")
                           .arg(cssPx(ChattingStyle::searchBoxRadius)));
    box->setFixedHeight(height);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(int(m_sx(ChattingStyle::searchBoxLeft)), 0,
                            int(m_sx(ChattingStyle::searchBoxRight)), 0);
    auto *glass = new PlainLabel(box);
    glass->setPixmap(KitAssets::pixmap(QLatin1String(KitIcons::search), {20, 20}, Qt::gray));
    row->addWidget(glass);
    SearchField field;
    field.edit = new QLineEdit(box);
    field.edit->setObjectName(QStringLiteral("search"));
    field.edit->setFrame(false);
    field.edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; font-size: %1; }")
                                  .arg(cssPx(ChattingStyle::searchFont)));
    // Captures the edit pointer by value because field is a local that is gone when the callback
    // runs again.
    bindText([edit = field.edit](const ChatTextTable &t) {
        edit->setPlaceholderText(t.text(ChatText::enterYourSearch));
    });
    row->addWidget(field.edit, 1);
    field.clear = new QToolButton(box);
    field.clear->setObjectName(QStringLiteral("clear"));
    field.clear->setIcon(
        QIcon(KitAssets::pixmap(QLatin1String(KitIcons::close), {18, 18}, Qt::gray)));
    field.clear->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    field.clear->hide();
    row->addWidget(field.clear);
    body()->addWidget(box);
    return field;
}

QWidget *ActionPageFrame::card(QWidget *parent)
{
    auto *c = new QWidget(parent);
    c->setObjectName(QStringLiteral("card"));
    c->setAttribute(Qt::WA_StyledBackground);
    c->setStyleSheet(QStringLiteral("#card { background: white; border-radius: %1; }")
                         .arg(cssPx(ChattingStyle::actionCardRadius)));
    return c;
}

QWidget *ActionPageFrame::greyRule(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(ChattingStyle::hex(ChattingStyle::lineGrey)));
    return line;
}

// Empties a layout for refilling. A taken item belongs to the caller, and deleting it does not
// delete its widget, so both are disposed of. Each row should be a single widget, since the
// contents of a nested layout are not visited.
void ActionPageFrame::clearRows(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // deleteLater() waits for the event loop, so hiding removes the row from view at once;
            // the delay lets a row's own signal handler trigger the clearing.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// The caller chooses the height, so the box can hold the place of the content being loaded.
QWidget *ActionPageFrame::loadingBox(QWidget *parent, int height)
{
    auto *box = new QWidget(parent);
    box->setFixedHeight(height);
    auto *centre = new QHBoxLayout(box);
    auto *spinner = new CircularSpinner(4.0, QColor::fromRgba(ChattingStyle::accentOrange), box);
    spinner->setFixedSize(ChattingStyle::loadingSpinner, ChattingStyle::loadingSpinner);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

QWidget *ActionPageFrame::moreSpinner(QWidget *parent)
{
    auto *spinner = new CircularSpinner(3.0, QColor::fromRgba(ChattingStyle::accentOrange), parent);
    spinner->setObjectName(QStringLiteral("moreSpinner"));
    spinner->setFixedSize(ChattingStyle::moreSpinner, ChattingStyle::moreSpinner);
    return spinner;
}

// The rows widget comes back without a parent and not yet set on the scroll area. The caller has
// to pass it to setWidget(), which takes ownership, and adds its rows to column.
ActionPageFrame::Table ActionPageFrame::makeTable(QWidget *parent, int height)
{
    Table table;
    table.scroll = new QScrollArea(parent);
    table.scroll->setFrameShape(QFrame::NoFrame);
    table.scroll->setWidgetResizable(true);
    table.scroll->setFixedHeight(height);
    table.rows = new QWidget;
    table.rows->setStyleSheet(QStringLiteral("background: white;"));
    table.column = new QVBoxLayout(table.rows);
    table.column->setContentsMargins(0, 0, 0, 0);
    table.column->setSpacing(0);
    return table;
}

} // namespace zara::chatting
