/*
 * Shows a customer's purchases in two panels: the latest order with its totals and lines, and a
 * strip of five tabs with orders, product lists and vouchers. Each panel keeps an OrderInfo and a
 * few view flags; new data, an opened row or a longer list makes it throw its content away and
 * build it again from them. Switching tabs needs no rebuild, as all five bodies already exist and
 * only their visibility changes. The helpers at the top make cells, rows and boxes without a
 * parent, and the layout they are added to gives them one.
 */
#include "ui/purchases/customer_tab_view.h"

#include "ui/purchases/purchase_tabs_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/money_format.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara {

namespace {

// A colour as a style sheet writes it: #rrggbb, or #aarrggbb when not opaque.
QString panelCss(QRgb color)
{
    // fromRgba keeps the alpha part. QColor's constructor from a QRgb ignores it, so a translucent
    // colour would come out opaque.
    const QColor c = QColor::fromRgba(color);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// A one-line cell: its text cut with an ellipsis when it does not fit.
class ElidedCell final : public PlainLabel
{
public:
    using PlainLabel::PlainLabel;

protected:
    // Draws the text itself because the cut depends on the present width. text() stays whole and
    // the cut is worked out again at each paint, so it follows a resize.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        const QRect box = contentsRect();
        painter.drawText(box, int(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
};

// Makes a text cell of one of two kinds: with maxLines 1 the text is cut to the column's width,
// with more it wraps and the height is capped. The font has to be set before the cap is worked
// out, since the cap is measured with the label's own metrics.
QLabel *cell(const QString &text, const RelativeUnit &sy, bool bold = false,
             QRgb color = PurchaseTabsStyle::panelText, Qt::Alignment align = Qt::AlignLeft,
             int maxLines = 1)
{
    QLabel *label = maxLines == 1 ? new ElidedCell(text) : new PlainLabel(text);
    label->setObjectName(QStringLiteral("cell"));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(maxLines > 1);
    QFont font = label->font();
    // At a small scale the size could round down to 0, and QFont accepts only pixel sizes above 0.
    font.setPixelSize(std::max(1, px(sy(PurchaseTabsStyle::panelFont))));
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(panelCss(color)));
    // The Ignored policy makes the layout disregard the text's own width, so a long text cannot
    // widen its column and the row's ratios decide. As the text may then be cut, it is offered as
    // a tool tip too.
    if (maxLines == 1) {
        label->setMinimumWidth(1);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(OutsideText::toolTip(text));
    } else {
        // With a line spacing of 20 pixels and maxLines 3, the cell can grow to 60 pixels plus
        // panelCellRoom.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines +
                                PurchaseTabsStyle::panelCellRoom);
    }
    return label;
}

// A row of cells in the given stretch ratios.
QWidget *tableRow(const QList<QWidget *> &cells, const QList<int> &ratios, const RelativeUnit &sy,
                  QRgb fill = 0, const char *name = "row")
{
    auto *row = new QWidget;
    row->setObjectName(QLatin1String(name));
    // The object name doubles as the selector, which keeps the fill on the row itself; a rule
    // without a selector would also reach the cells inside. A fill of 0 means no background.
    if (fill)
        row->setStyleSheet(
            QStringLiteral("#%1 { background: %2; }").arg(QLatin1String(name), panelCss(fill)));
    row->setAttribute(Qt::WA_StyledBackground, fill != 0);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(
        px(sy(PurchaseTabsStyle::panelRowPaddingX)), px(sy(PurchaseTabsStyle::panelRowPaddingY)),
        px(sy(PurchaseTabsStyle::panelRowPaddingX)), px(sy(PurchaseTabsStyle::panelRowPaddingY)));
    layout->setSpacing(px(sy(PurchaseTabsStyle::panelRowPaddingX)));
    // The ratios share out the width left after margins and spacing: one-line cells with {3, 3, 2,
    // 2} over 500 pixels get 150, 150, 100 and 100. A cell without a ratio counts as 1.
    for (int i = 0; i < cells.size(); ++i)
        layout->addWidget(cells[i], ratios.value(i, 1));
    row->setMinimumHeight(px(sy(PurchaseTabsStyle::panelRowHeight)));
    return row;
}

QWidget *divider()
{
    auto *line = new QWidget;
    // One pixel at every scale, since this height does not go through sy.
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(panelCss(PurchaseTabsStyle::panelDivider)));
    return line;
}

// The grey rounded "no data" box.
QWidget *emptyBox(const PurchaseTabTexts &texts, const RelativeUnit &sy)
{
    auto *box = new PlainLabel(texts.text(PurchaseText::noData));
    box->setObjectName(QStringLiteral("emptyBox"));
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumHeight(px(sy(PurchaseTabsStyle::panelEmptyHeight)));
    box->setStyleSheet(QStringLiteral("#emptyBox { background: %1; border-radius: %2px;"
                                      " color: %3; font-size: %4px; }")
                           .arg(panelCss(PurchaseTabsStyle::panelEmptyBox))
                           .arg(px(sy(PurchaseTabsStyle::panelInnerRadius)))
                           .arg(panelCss(PurchaseTabsStyle::panelText))
                           .arg(px(sy(PurchaseTabsStyle::panelFont))));
    return box;
}

// The show-all arrow; invisible (keeping its room) when there is nothing more to show.
QWidget *moreArrow(bool needed, bool expanded, std::function<void()> onTap, const RelativeUnit &sy)
{
    auto *arrow = new QToolButton;
    arrow->setObjectName(QStringLiteral("moreArrow"));
    arrow->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(px(sy(PurchaseTabsStyle::panelArrow)),
                        px(sy(PurchaseTabsStyle::panelArrow)));
    arrow->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    arrow->setCursor(Qt::PointingHandCursor);
    // A hidden widget normally gives up its place in the layout. Keeping the place leaves the same
    // room under short and long lists.
    QSizePolicy policy = arrow->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    arrow->setSizePolicy(policy);
    arrow->setVisible(needed);
    // onTap is copied into the connection because it runs long after this function has returned.
    // It may rebuild the panel that holds this arrow, so the panels must remove old content with
    // deleteLater and not delete it at once.
    QObject::connect(arrow, &QToolButton::clicked, arrow, [onTap] { onTap(); });
    return arrow;
}

// Adds no currency sign; the callers append it, or a voucher suffix, with the spacing each place
// wants.
QString money(double amount)
{
    return formatMoney(amount);
}

// A voucher value: empty stays empty, a decimal number is written as money followed by suffix,
// anything else as the server sent it.
QString voucherValue(const QString &value, const QString &suffix)
{
    if (value.isEmpty())
        return QString();
    if (auto number = readMoney(value))
        return money(*number) + suffix;
    return value;
}

// The white card that holds a tab's table.
QWidget *whiteCard(QWidget *content, const RelativeUnit &sy)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("tableCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The selector keeps the background and round corners on the card, so the table inside does
    // not take them over.
    card->setStyleSheet(QStringLiteral("#tableCard { background: %1; border-radius: %2px; }")
                            .arg(panelCss(PurchaseTabsStyle::panelCard))
                            .arg(px(sy(PurchaseTabsStyle::panelInnerRadius))));
    auto *layout = new QVBoxLayout(card);
    const int inset = px(sy(PurchaseTabsStyle::panelTableInset));
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(content);
    return card;
}

// Must be called from the widget's own paintEvent, because Qt lets a QPainter draw on a widget
// only while that widget is being painted. Both panels use it for their rounded background.
void paintBox(QWidget *widget, const RelativeUnit &sy)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(PurchaseTabsStyle::panelBox));
    const double r = sy(PurchaseTabsStyle::panelRadius);
    painter.drawRoundedRect(QRectF(widget->rect()), r, r);
}

// Builds the box under an opened voucher row. It is a template because vouchers and spa vouchers
// are separate types; whatever is passed needs the six fields read below, each usable as a
// QString.
template <typename V> QWidget *voucherDetails(const V &voucher, const RelativeUnit &sy)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("expandedRow"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#expandedRow { background: %1; }")
                           .arg(panelCss(PurchaseTabsStyle::panelExpanded)));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(px(sy(PurchaseTabsStyle::panelExpandedPaddingX)),
                               px(sy(PurchaseTabsStyle::panelRowPaddingY)),
                               px(sy(PurchaseTabsStyle::panelExpandedPaddingX)),
                               px(sy(PurchaseTabsStyle::panelRowPaddingY)));
    layout->setSpacing(0);
    const std::pair<const char *, QString> lines[] = {
        {"Start date", voucher.status_date}, {"End date", voucher.end_date},
        {"Status", voucher.status},          {"Used in store", voucher.used_in_store},
        {"Receipt No", voucher.receipt_no},  {"Use date", voucher.used_date},
    };
    for (const auto &[label, value] : lines)
        layout->addWidget(tableRow({cell(QLatin1String(label), sy, true), cell(value, sy)}, {4, 6},
                                   sy, 0, "detailLine"));
    return box;
}

} // namespace

// ---- chip

CustomTab::CustomTab(const QString &label, bool selected, bool first, bool last,
                     std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : CustomTab(label, selected, first, last, std::move(onTap), std::move(sx), std::move(sy),
                PurchaseTabsStyle::panelChipHeight, PurchaseTabsStyle::panelChipFont, parent)
{
}

CustomTab::CustomTab(const QString &label, bool selected, bool first, bool last,
                     std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy, double height,
                     double labelSize, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_selected(selected)
    , m_first(first)
    , m_last(last)
    , m_onTap(std::move(onTap))
    , m_sy(std::move(sy))
    , m_labelSize(labelSize)
{
    Q_UNUSED(sx);
    setObjectName(QStringLiteral("customTab"));
    // Reads m_sy, not sy, because sy was moved from in the initialiser list and may no longer be
    // callable.
    setMinimumHeight(px(m_sy(height)));
    setCursor(Qt::PointingHandCursor);
}

void CustomTab::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void CustomTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const double r = m_sy(PurchaseTabsStyle::panelChipRadius);
    // The chip is a union of overlapping shapes. Winding fill keeps the overlaps solid, where the
    // default odd-even rule would turn them into holes, and simplified() merges everything into
    // one outline. In a strip of five, the first chip ends up round only at its top left, the last
    // only at its top right, and the three between are plain rectangles.
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(box, r, r);
    // Square every corner except the rounded outer top ones.
    shape.addRect(box.adjusted(0, r, 0, 0));
    if (!m_first)
        shape.addRect(QRectF(box.left(), box.top(), r, r));
    if (!m_last)
        shape.addRect(QRectF(box.right() - r, box.top(), r, r));
    painter.fillPath(shape.simplified(),
                     QColor::fromRgba(m_selected ? PurchaseTabsStyle::panelChipSelected
                                                 : PurchaseTabsStyle::panelChip));
    QFont font = this->font();
    font.setPixelSize(std::max(1, px(m_sy(m_labelSize))));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(PurchaseTabsStyle::panelHeadingText));
    painter.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, m_label);
}

// Acts on the release and only inside the chip, so a user who pressed by mistake can slide off it
// to cancel. An empty handler is allowed and ignored.
void CustomTab::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_onTap)
        m_onTap();
}

// ---- latest order

DetailLastProduct::DetailLastProduct(OrderInfo info, RelativeUnit sx, RelativeUnit sy,
                                     PurchaseTabTexts texts, QWidget *parent)
    : QWidget(parent)
    , m_info(std::move(info))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("detailLastProduct"));
    auto *layout = new QVBoxLayout(this);
    const int pad = px(m_sy(PurchaseTabsStyle::panelPadding));
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(px(m_sy(PurchaseTabsStyle::panelSpacing)));
    auto *heading = new PlainLabel(m_texts.text(PurchaseText::latestOrderDetails));
    heading->setObjectName(QStringLiteral("heading"));
    heading->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1px;")
                               .arg(px(m_sy(PurchaseTabsStyle::panelHeadingFont))));
    layout->addWidget(heading);
    // Comes last because build looks up the layout made above and appends to it. The heading is
    // made just once; later calls replace only the body below it.
    build();
}

void DetailLastProduct::toggleAllLines()
{
    m_allLines = !m_allLines;
    build();
}

void DetailLastProduct::setOrderInfo(OrderInfo info)
{
    // m_allLines is left alone, so the new order is shown cut or in full just as the old one was.
    m_info = std::move(info);
    build();
}

void DetailLastProduct::build()
{
    // The cast holds because the constructor installs a QVBoxLayout before the first build.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // There is no body yet on the first call. Later calls may come from a click on the arrow
    // inside the old body, so it is taken out of sight now and deleted only once control is back
    // in the event loop; deleting it here would destroy the button while it is still sending its
    // signal.
    if (m_body) {
        layout->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // A missing list and an empty one look the same to the user. The test also protects first()
    // below, which needs at least one order.
    const auto &orders = m_info.last_three_order;
    if (!orders || orders->isEmpty()) {
        m_body = emptyBox(m_texts, m_sy);
        layout->addWidget(m_body);
        return;
    }
    const LastThreeOrder &order = orders->first();
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(m_sy(PurchaseTabsStyle::panelSpacing)));

    // Summary card.
    auto *summary = new QWidget;
    summary->setObjectName(QStringLiteral("summary"));
    summary->setAttribute(Qt::WA_StyledBackground, true);
    summary->setStyleSheet(QStringLiteral("#summary { background: %1; border-radius: %2px; }")
                               .arg(panelCss(PurchaseTabsStyle::panelLightCard))
                               .arg(px(m_sy(PurchaseTabsStyle::panelInnerRadius))));
    auto *lines = new QVBoxLayout(summary);
    // Summed over all lines of the order, including those the table may leave out, so the summary
    // stays the same when the list is opened or cut.
    double before = 0;
    double discount = 0;
    for (const LastThreeOrderItem &item : order.items) {
        before += double(item.amount_before_discount);
        discount += double(item.total_discount);
    }
    const QString fontSize = QString::number(px(m_sy(PurchaseTabsStyle::panelFont)));
    // The last three rows stand beside a thin dark-red bar.
    auto *barred = new QWidget;
    auto *barRow = new QHBoxLayout(barred);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("summaryBar"));
    bar->setFixedWidth(PurchaseTabsStyle::panelBarWidth);
    bar->setStyleSheet(
        QStringLiteral("background: %1;").arg(panelCss(PurchaseTabsStyle::panelDarkRed)));
    auto *barLines = new QVBoxLayout;
    barLines->setContentsMargins(0, 0, 0, 0);
    barRow->addWidget(bar);
    barRow->addLayout(barLines, 1);
    // Adds one "label: value" line, beside the bar or above it. The label is escaped here but the
    // value goes in as HTML, so callers must escape text that comes from the order, as they do for
    // the date and the staff name. Both are filled in by a single arg call; with chained calls a
    // "%2" inside the label would be taken for a place marker.
    const auto line = [&](const QString &label, const QString &valueHtml, bool beside) {
        auto *text =
            new PlainLabel(QStringLiteral("<b>%1</b>: %2").arg(label.toHtmlEscaped(), valueHtml));
        text->setObjectName(QStringLiteral("summaryLine"));
        OutsideText::markSanitisedHtml(text);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                .arg(panelCss(PurchaseTabsStyle::panelText), fontSize));
        (beside ? barLines : lines)->addWidget(text);
    };
    line(m_texts.text(PurchaseText::date),
         QStringLiteral("<span style='color:%1; font-weight:bold'>%2</span>")
             .arg(panelCss(PurchaseTabsStyle::panelDarkRed), order.order_date.toHtmlEscaped()),
         false);
    QString total;
    // Compares the lines' sum, rounded to a whole number, with the order's own total. Lines of
    // 100000 and 50000 with a total of 120000 show 150000 struck through and then 120000; when the
    // two agree, the total stands alone.
    if (std::llround(before) != order.total_amount)
        total = QStringLiteral("<span style='color:%1; text-decoration:line-through'>%2đ</span> ")
                    .arg(panelCss(PurchaseTabsStyle::panelStruck), money(before));
    total += money(double(order.total_amount)) + QStringLiteral("đ");
    line(m_texts.text(PurchaseText::totalAmount), total, true);
    line(m_texts.text(PurchaseText::discount), money(discount) + QStringLiteral("đ"), true);
    line(m_texts.text(PurchaseText::staffInCharge), order.created_by.toHtmlEscaped(), true);
    // Added only after the date line has gone into the same layout, which puts the barred group
    // below the date.
    lines->addWidget(barred);
    column->addWidget(summary);

    // Lines table.
    auto *table = new QWidget;
    auto *rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const QList<int> ratios{3, 4, 2, 3};
    rows->addWidget(tableRow(
        {cell(m_texts.text(PurchaseText::productCode), m_sy, true, PurchaseTabsStyle::panelDarkRed),
         cell(m_texts.text(PurchaseText::productName), m_sy, true, PurchaseTabsStyle::panelDarkRed),
         cell(m_texts.text(PurchaseText::quantityShort), m_sy, true,
              PurchaseTabsStyle::panelDarkRed, Qt::AlignHCenter),
         cell(m_texts.text(PurchaseText::totalPrice), m_sy, true, PurchaseTabsStyle::panelDarkRed)},
        ratios, m_sy, 0, "header"));
    const int limit = PurchaseTabsStyle::panelLatestLineLimit;
    // The limit is also capped by the number of items, so the loop never reads past the end of a
    // short order.
    const int shown =
        m_allLines ? int(order.items.size()) : std::min<int>(limit, order.items.size());
    for (int i = 0; i < shown; ++i) {
        const LastThreeOrderItem &item = order.items[i];
        rows->addWidget(divider());
        // The name is the one cell that may wrap, up to three lines; the others are cut to one.
        rows->addWidget(
            tableRow({cell(item.gcode, m_sy, true),
                      cell(item.name, m_sy, false, PurchaseTabsStyle::panelText, Qt::AlignLeft, 3),
                      cell(QString::number(item.quantity), m_sy, false,
                           PurchaseTabsStyle::panelText, Qt::AlignHCenter),
                      cell(money(double(item.amount_after_discount)) + QStringLiteral(" đ"), m_sy)},
                     ratios, m_sy));
    }
    column->addWidget(whiteCard(table, m_sy));
    // Whether the arrow is needed depends on the full number of lines, not on the number shown. It
    // therefore stays visible after opening the list, so the user can close it again.
    column->addWidget(
        moreArrow(
            order.items.size() > limit, m_allLines, [this] { toggleAllLines(); }, m_sy),
        0, Qt::AlignHCenter);
    layout->addWidget(m_body);
}

void DetailLastProduct::paintEvent(QPaintEvent *)
{
    paintBox(this, m_sy);
}

// ---- tabs

CustomerTabView::CustomerTabView(OrderInfo info, RelativeUnit sx, RelativeUnit sy,
                                 PurchaseTabTexts texts, QWidget *parent)
    : QWidget(parent)
    , m_info(std::move(info))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("customerTabView"));
    auto *layout = new QVBoxLayout(this);
    const int pad = px(m_sy(PurchaseTabsStyle::panelPadding));
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(0);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(0);
    // The order is a contract: a label's position is the tab number that selectTab, tapRow,
    // toggleShowAll and buildBody go by. Moving an entry here means renumbering the cases there.
    const PurchaseText labels[] = {PurchaseText::recentOrders, PurchaseText::topSkusByQty,
                                   PurchaseText::topSkusBySales, PurchaseText::vouchers,
                                   PurchaseText::vouchersSpa};
    // The chips are made once and survive each rebuild; selectTab only recolours them. Chip 0
    // starts out selected, which has to agree with the starting value of m_tab, because rebuild
    // shows the body of m_tab without touching the chips.
    for (int i = 0; i < 5; ++i) {
        auto *chip = new CustomTab(
            m_texts.text(labels[i]), i == 0, i == 0, i == 4, [this, i] { selectTab(i); }, m_sx,
            m_sy);
        m_chips << chip;
        chips->addWidget(chip, 1);
    }
    layout->addLayout(chips);
    // The bodies lie in one column; only the selected one is visible and takes room.
    m_stack = new QWidget;
    m_stack->setObjectName(QStringLiteral("tabBodies"));
    m_stack->setAttribute(Qt::WA_StyledBackground, true);
    m_stack->setStyleSheet(QStringLiteral("#tabBodies { background: %1; }")
                               .arg(panelCss(PurchaseTabsStyle::panelCard)));
    auto *bodies = new QVBoxLayout(m_stack);
    bodies->setContentsMargins(0, 0, 0, 0);
    bodies->setSpacing(0);
    layout->addWidget(m_stack);
    // Needs m_stack and its layout in place, since rebuild adds the bodies to them.
    rebuild();
}

QWidget *CustomerTabView::body(int tab) const
{
    // A number out of range gives null. The pointer is good only until the next rebuild, which
    // replaces the bodies, so callers should ask again and not keep it.
    return tab >= 0 && tab < int(m_bodies.size()) ? m_bodies[tab] : nullptr;
}

void CustomerTabView::selectTab(int tab)
{
    // Besides numbers out of range, this drops a tap on the tab already shown, where nothing would
    // change.
    if (tab < 0 || tab > 4 || tab == m_tab)
        return;
    m_tab = tab;
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setSelected(i == tab);
    for (int i = 0; i < int(m_bodies.size()); ++i)
        m_bodies[i]->setVisible(i == tab);
}

void CustomerTabView::setOrderInfo(OrderInfo info)
{
    m_info = std::move(info);
    rebuild();
}

void CustomerTabView::tapRow(int row)
{
    // Tabs 1 and 2 have no rows that open, so a call while one of them is shown is ignored.
    if (m_tab != 0 && m_tab != 3 && m_tab != 4)
        return;
    // At most one row number is open at a time: with row 2 open, tapping row 2 gives -1, which
    // matches no row, while tapping row 0 closes row 2 and opens row 0.
    m_expanded = m_expanded == row ? -1 : row;
    rebuild();
}

void CustomerTabView::toggleShowAll(int tab)
{
    // Tab 0 is left out because its list is not cut and has no arrow. The check also keeps the
    // index into m_showAll within range.
    if (tab < 1 || tab > 4)
        return;
    m_showAll[tab] = !m_showAll[tab];
    rebuild();
}

void CustomerTabView::rebuild()
{
    // A tapped row or arrow lies inside one of these bodies and may still be handling its click,
    // so the old ones are detached at once but deleted later, from the event loop.
    for (QWidget *old : m_bodies) {
        m_stack->layout()->removeWidget(old);
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    m_bodies.clear();
    // All five bodies are built whichever tab is shown, which is what lets selectTab switch by
    // visibility alone. Their position in m_bodies is the tab number.
    for (int tab = 0; tab < 5; ++tab) {
        QWidget *page = buildBody(tab);
        // The page gets its parent here, before it is made visible; a widget shown without a
        // parent would open as a window of its own.
        m_stack->layout()->addWidget(page);
        page->setVisible(tab == m_tab);
        m_bodies.push_back(page);
    }
}

// Builds one tab's page from m_info and the view flags and returns it without a parent for rebuild
// to place. The lambdas below capture locals by reference, which is fine as they are called only
// before this method returns; handlers that run later on a click capture their values by copy.
QWidget *CustomerTabView::buildBody(int tab)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabBody%1").arg(tab));
    auto *rows = new QVBoxLayout(page);
    const int inset = px(m_sy(PurchaseTabsStyle::panelBodyInset));
    rows->setContentsMargins(inset, inset, inset, inset);
    rows->setSpacing(0);
    const auto header = [&](const QList<QWidget *> &cells, const QList<int> &ratios) {
        rows->addWidget(tableRow(cells, ratios, m_sy, 0, "header"));
    };
    const auto headCell = [&](PurchaseText entry, Qt::Alignment align = Qt::AlignLeft) {
        return cell(m_texts.text(entry), m_sy, true, PurchaseTabsStyle::panelDarkRed, align);
    };
    // A clickable row that expands (tabs 0, 3 and 4).
    const auto expandable = [&](QWidget *row, int index) {
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("rowButton"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
        auto *inner = new QVBoxLayout(button);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(row);
        // Lets clicks on the row and its cells fall through to the button beneath; otherwise the
        // cells covering it would be in the way.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A push button works out its size from its own text and icon and not from a layout placed
        // in it. Without this minimum the row could be squeezed to the height of an empty button.
        button->setMinimumHeight(std::max(row->minimumHeight(), row->minimumSizeHint().height()));
        QObject::connect(button, &QPushButton::clicked, this, [this, index] { tapRow(index); });
        return button;
    };
    // How many rows to show. Tab 0 gets its full count, and the others are cut to the limit until
    // their arrow is tapped.
    const auto limited = [&](int count) {
        return tab >= 1 && !m_showAll[tab] ? std::min(count, PurchaseTabsStyle::panelSkuRowLimit)
                                           : count;
    };
    // Expects the full length of the list, not the number of rows shown, so that the arrow remains
    // for closing a list that has been opened.
    const auto arrow = [&](int count) {
        if (tab >= 1)
            rows->addWidget(moreArrow(
                                count > PurchaseTabsStyle::panelSkuRowLimit, m_showAll[tab],
                                [this, tab] { toggleShowAll(tab); }, m_sy),
                            0, Qt::AlignHCenter);
    };

    if (tab == 0) {
        // A missing list becomes an empty one, so one test covers both cases.
        const auto orders = m_info.last_three_order.value_or(QList<LastThreeOrder>{});
        if (orders.isEmpty()) {
            rows->addWidget(emptyBox(m_texts, m_sy));
            return page;
        }
        const QList<int> ratios{3, 3, 2, 2};
        header({headCell(PurchaseText::orderCode), headCell(PurchaseText::totalAmountColon),
                headCell(PurchaseText::dateColon), headCell(PurchaseText::staffInCharge)},
               ratios);
        for (int i = 0; i < orders.size(); ++i) {
            const LastThreeOrder &order = orders[i];
            rows->addWidget(divider());
            rows->addWidget(expandable(
                tableRow({cell(order.receipt_id, m_sy),
                          cell(money(double(order.total_amount)) + QStringLiteral(" đ"), m_sy),
                          cell(order.order_date, m_sy), cell(order.created_by, m_sy)},
                         ratios, m_sy),
                i));
            // The details go in directly after their row. The index compared here has to be the
            // one given to expandable above, as that is what tapRow stores.
            if (m_expanded == i) {
                auto *box = new QWidget;
                box->setObjectName(QStringLiteral("expandedRow"));
                box->setAttribute(Qt::WA_StyledBackground, true);
                box->setStyleSheet(QStringLiteral("#expandedRow { background: %1; }")
                                       .arg(panelCss(PurchaseTabsStyle::panelExpanded)));
                auto *lines = new QVBoxLayout(box);
                lines->setContentsMargins(0, 0, 0, 0);
                lines->setSpacing(0);
                lines->addWidget(tableRow({headCell(PurchaseText::productCodeLong),
                                           headCell(PurchaseText::productNameLong)},
                                          {4, 6}, m_sy, 0, "header"));
                for (const LastThreeOrderItem &item : order.items)
                    lines->addWidget(tableRow({cell(item.gcode, m_sy), cell(item.name, m_sy)},
                                              {4, 6}, m_sy, 0, "detailLine"));
                rows->addWidget(box);
            }
        }
        return page;
    }
    if (tab == 1 || tab == 2) {
        const auto list =
            (tab == 1 ? m_info.top_10_sku_highest_sales : m_info.top_5_sku_highest_purchase)
                .value_or(QList<SkuSales>{});
        if (list.isEmpty()) {
            rows->addWidget(emptyBox(m_texts, m_sy));
            return page;
        }
        header({headCell(PurchaseText::productCodeLong), headCell(PurchaseText::productNameLong)},
               {4, 6});
        for (int i = 0; i < limited(list.size()); ++i) {
            rows->addWidget(divider());
            rows->addWidget(tableRow(
                {cell(list[i].g_code, m_sy, true), cell(list[i].item_name, m_sy)}, {4, 6}, m_sy));
        }
        arrow(list.size());
        return page;
    }
    // Vouchers and spa vouchers share one layout.
    const auto voucherRows = [&](const auto &list, const QString &suffix) {
        if (list.isEmpty()) {
            rows->addWidget(emptyBox(m_texts, m_sy));
            return;
        }
        const QList<int> ratios{4, 3, 3};
        header({headCell(PurchaseText::voucherName),
                headCell(PurchaseText::status, Qt::AlignHCenter), headCell(PurchaseText::value)},
               ratios);
        for (int i = 0; i < limited(list.size()); ++i) {
            rows->addWidget(divider());
            rows->addWidget(expandable(
                tableRow({cell(list[i].name, m_sy, false, PurchaseTabsStyle::panelDarkRed),
                          cell(list[i].status, m_sy, false, PurchaseTabsStyle::panelText,
                               Qt::AlignHCenter),
                          cell(voucherValue(list[i].value, suffix), m_sy, false,
                               PurchaseTabsStyle::panelText, Qt::AlignRight)},
                         ratios, m_sy),
                i));
            // Only an opened row gets its details built. A row cut off by the limit is not reached
            // by this loop, so its details do not appear either.
            if (m_expanded == i)
                rows->addWidget(voucherDetails(list[i], m_sy));
        }
        arrow(list.size());
    };
    // Tab 4 falls to the else branch, since tabs 0 to 2 have returned by now and rebuild asks for
    // nothing above 4.
    if (tab == 3)
        voucherRows(m_info.vouchers.value_or(QList<Voucher>{}), m_texts.voucherSuffix);
    else
        voucherRows(m_info.vouchers_spa.value_or(QList<VoucherSpa>{}), m_texts.spaVoucherSuffix);
    return page;
}

void CustomerTabView::paintEvent(QPaintEvent *)
{
    paintBox(this, m_sy);
}

} // namespace zara
