/*
 * Paints and fills the cards of the booking list and their loading placeholder. BookingCardFrame
 * draws the shadow and the white card and installs a column layout whose margins keep the contents
 * inside the card; both other widgets build on that layout. BookingInfoCard fills it once, in its
 * constructor, from its own copy of the booking, so new data needs a new card. Most of its parts
 * let mouse events through, so a tap lands on the phone row, the creator row or the card itself,
 * and each of these runs its callback from Actions. BookingShimmer adds no children and paints its
 * bars over the frame on a timer.
 */
#include "bookings/screens/booking_info_card.h"

#include "bookings/screens/bookings_style.h"
#include "shared_screens/hide_phone_number.h"
#include "ui/assets/picture_widget.h"
#include "ui/text/plain_label.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zara::bookings {

using style = BookingsStyle;

namespace {

// A part of the card that takes its own taps (the phone line, the creator line).
class BookingTapTarget final : public QWidget
{
public:
    // An empty onTap is allowed: the widget then still swallows the tap but runs nothing.
    explicit BookingTapTarget(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press and the release keeps them from passing on to the card, the parent,
    // which would otherwise run its own onTap as well.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // The release counts only inside the widget, so a finger or pointer that slides off before
        // letting go cancels the tap.
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// One line cut with an ellipsis to the width it is given; the whole text stays its tool tip.
class BookingElidedText final : public PlainLabel
{
public:
    // m_full keeps the uncut text for the widget's whole life, because the label's own text is
    // replaced by a cut one at each resize.
    explicit BookingElidedText(QString text)
        : m_full(std::move(text))
    {
        setText(m_full);
        setToolTip(OutsideText::toolTip(m_full));
    }

    // A width of 0 lets a layout squeeze the label below the width of its text; with the label's
    // own minimum the row would be forced wider and nothing would ever be cut.
    QSize minimumSizeHint() const override
    {
        return QSize(0, PlainLabel::minimumSizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        PlainLabel::resizeEvent(event);
        // The cut starts from m_full and not from text(), so a label that grows again gets back
        // the words it lost while it was narrow.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

// Makes a wrapping label in the card's look, without a parent: the caller must put it into a
// layout, which then gives it one. size is already scaled.
PlainLabel *bookingCardText(const QString &text, double size, int weight = 400,
                            QRgb colour = style::black)
{
    auto *label = new PlainLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    // QFont takes only pixel sizes above zero, so a very small scale still ends at 1.
    font.setPixelSize(qMax(1, px(size)));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    // Taps fall through the text to the widget behind it, which is what lets a whole row or the
    // whole card react.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// "Label: value" with the label semi-bold, as plain text in two labels.
QWidget *bookingLabelled(const QString &label, const QString &value, double size,
                         QWidget *valueWidget = nullptr)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // Top alignment keeps the label beside the first line of a value that wraps over several
    // lines.
    line->addWidget(bookingCardText(label + QStringLiteral(": "), size, 600), 0, Qt::AlignTop);
    if (valueWidget)
        line->addWidget(valueWidget, 1);
    else
        line->addWidget(bookingCardText(value, size), 1);
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

} // namespace

// The radius, spread and blur are scaled once here, so paintEvent works with ready pixel values;
// margin is taken as it comes and must already be scaled.
BookingCardFrame::BookingCardFrame(const RelativeUnit &sy, QMarginsF margin, QWidget *parent)
    : QWidget(parent)
    , m_margin(margin)
    , m_radius(sy(style::cardRadius))
    , m_spread(sy(style::shadowSpread))
    , m_blur(sy(style::shadowBlur))
{
    const int pad = px(sy(style::cardPadding));
    auto *column = new QVBoxLayout(this);
    // The layout spans the whole widget, shadow area included, so its margins are the outer margin
    // plus the padding. With a left margin of 16 and a padding of 12, the contents start 28 pixels
    // in, 12 from the card's edge.
    column->setContentsMargins(px(margin.left()) + pad, px(margin.top()) + pad,
                               px(margin.right()) + pad, px(margin.bottom()) + pad);
    column->setSpacing(px(sy(style::cardLineGap)));
}

// The shadow is painted inside the widget's own rectangle, in the strip that m_margin leaves
// around the card, so a ring that reaches beyond that strip is cut off at the widget's edge.
void BookingCardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(m_margin);
    // A soft edge: a few widening rings of the shadow colour.
    painter.setPen(Qt::NoPen);
    // At least one ring, which also keeps the divisions by rings below from dividing by zero when
    // the blur is tiny.
    const int rings = qMax(1, int(m_blur / 2));
    // Rings go from the widest and faintest to the narrowest and strongest, and their colours add
    // up towards the card. With a blur of 8 there are 4 rings: the first grows by the spread plus
    // 4 at a quarter of the shadow's alpha, the last by the spread plus 1 at the full alpha.
    for (int i = rings; i >= 1; --i) {
        QColor ring = QColor::fromRgba(style::shadow);
        ring.setAlphaF(ring.alphaF() / rings * (rings - i + 1));
        painter.setBrush(ring);
        const double grow = m_spread + i * (m_blur / rings) / 2;
        painter.drawRoundedRect(card.adjusted(-grow, -grow, grow, grow), m_radius + grow,
                                m_radius + grow);
    }
    // The card comes last, so it covers the middle of the rings and only their outer edge is seen.
    painter.setBrush(QColor::fromRgba(style::white));
    painter.drawRoundedRect(card, m_radius, m_radius);
}

// The booking and actions parameters are moved into members first, so the body must read m_booking
// and m_actions; the parameters no longer hold the data.
BookingInfoCard::BookingInfoCard(Booking booking, const BookingTexts &texts, const RelativeUnit &sy,
                                 const RelativeUnit &sx, QMarginsF margin, Actions actions,
                                 QWidget *parent)
    : BookingCardFrame(sy, margin, parent)
    , m_booking(std::move(booking))
    , m_actions(std::move(actions))
    , m_sy(sy)
{
    setObjectName(QStringLiteral("BookingInfoCard"));
    const double size = sy(style::textSize);
    // The cast holds because the BookingCardFrame constructor has already installed a QVBoxLayout;
    // a change of layout there must be followed here and in addSeparator().
    auto *column = static_cast<QVBoxLayout *>(layout());

    // The code in brackets, then the store.
    auto *header = new QWidget;
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *headerLine = new QHBoxLayout(header);
    headerLine->setContentsMargins(0, 0, 0, 0);
    headerLine->setSpacing(0);
    auto *code = bookingCardText(QStringLiteral("[") + m_booking.code + QStringLiteral("]"), size,
                                 600, style::accent);
    code->setObjectName(QStringLiteral("BookingCode"));
    // The code stays on one line at its natural width, while the store name beside it takes the
    // rest and may wrap.
    code->setWordWrap(false);
    headerLine->addWidget(code, 0, Qt::AlignTop);
    auto *store = bookingCardText(QStringLiteral(" - ") + m_booking.storeName, size, 600);
    store->setObjectName(QStringLiteral("BookingStore"));
    headerLine->addWidget(store, 1);
    column->addWidget(header);
    addSeparator();

    // The guest and the phone that calls.
    auto *customer =
        bookingLabelled(texts.text(BookingText::customer), m_booking.customerName, size);
    customer->setObjectName(QStringLiteral("BookingCustomer"));
    column->addWidget(customer);
    // The layout puts its own spacing between the two rows anyway, so only the difference is
    // added. With a line gap of 4 and a card gap of 10, the spacer is 6 and the rows end up 10
    // apart.
    column->addSpacing(px(sy(style::cardGap)) - column->spacing());
    // Masking affects only the label: the call receives the full number from m_booking. Capturing
    // this is sound because the row is a child of the card and goes away with it.
    m_phoneRow = new BookingTapTarget([this] {
        if (m_actions.call)
            m_actions.call(m_booking.customerPhone, m_booking.customerName);
    });
    m_phoneRow->setObjectName(QStringLiteral("BookingPhoneRow"));
    auto *phoneLine = new QHBoxLayout(m_phoneRow);
    phoneLine->setContentsMargins(0, 0, 0, 0);
    phoneLine->setSpacing(0);
    phoneLine->addWidget(
        bookingCardText(texts.text(BookingText::phoneNumber) + QStringLiteral(": "), size, 600));
    Hidephonenumber::Look look;
    look.fontSize = size;
    look.underline = true;
    auto *phone = new Hidephonenumber(m_booking.customerPhone, m_actions.masking, look);
    phone->setObjectName(QStringLiteral("BookingPhone"));
    QFont italic = phone->font();
    italic.setItalic(true);
    phone->setFont(italic);
    // Without this the number itself would take the tap and the row around it would not see it.
    phone->setAttribute(Qt::WA_TransparentForMouseEvents);
    phoneLine->addWidget(phone, 1);
    column->addWidget(m_phoneRow);
    addSeparator();

    // The creator, whose name opens the staff profile.
    m_creatorRow = new BookingTapTarget([this] {
        if (m_actions.openCreator)
            m_actions.openCreator(m_booking.createdBy);
    });
    m_creatorRow->setObjectName(QStringLiteral("BookingCreatorRow"));
    auto *creatorLine = new QHBoxLayout(m_creatorRow);
    creatorLine->setContentsMargins(0, 0, 0, 0);
    creatorLine->addWidget(
        bookingLabelled(texts.text(BookingText::creator), m_booking.createdBy.fullName, size));
    column->addWidget(m_creatorRow);
    addSeparator();

    // Date, time and tables, each value at the right edge.
    struct ScheduleRow
    {
        const char *icon;
        BookingText label;
        QString value;
        const char *name;
    };
    const ScheduleRow schedule[] = {
        {"assets/icons/solar_broken_line_icons/calendar", BookingText::bookingDate,
         m_booking.bookingDate, "BookingDate"},
        {"assets/icons/timer", BookingText::time, m_booking.bookingHour, "BookingHour"},
        {"assets/icons/table_restaurant", BookingText::table, m_booking.tableName, "BookingTable"},
    };
    for (const ScheduleRow &row : schedule) {
        auto *line = new QWidget;
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *items = new QHBoxLayout(line);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(px(sx(style::cardLineGap)));
        const double side = sy(style::iconSize);
        items->addWidget(new PictureWidget(QString::fromLatin1(row.icon), QSizeF(side, side),
                                           QColor::fromRgba(style::black)));
        items->addWidget(bookingCardText(texts.text(row.label) + QStringLiteral(":"), size, 600));
        auto *value = bookingCardText(row.value, size);
        value->setObjectName(QString::fromLatin1(row.name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The stretch gives the value all the space after the label, which is what makes its right
        // alignment reach the card's edge.
        items->addWidget(value, 1);
        column->addWidget(line);
    }

    // Note and promotions, when there are any.
    if (!m_booking.note.isEmpty() || !m_booking.promotions.isEmpty()) {
        addSeparator();
        m_noteSection = new QWidget;
        m_noteSection->setObjectName(QStringLiteral("BookingNoteSection"));
        m_noteSection->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *notes = new QVBoxLayout(m_noteSection);
        notes->setContentsMargins(0, 0, 0, 0);
        notes->setSpacing(px(sy(style::cardGap)));
        auto addNote = [&](BookingText heading, const QString &text, const char *name) {
            notes->addWidget(bookingCardText(texts.text(heading), size, 600));
            auto *body = bookingCardText(text, size);
            body->setObjectName(QString::fromLatin1(name));
            notes->addWidget(body);
        };
        if (!m_booking.note.isEmpty())
            addNote(BookingText::note, m_booking.note, "BookingNote");
        // The wider gap is needed only between two blocks. As above, the layout's own spacing is
        // taken off so that the total is the section gap.
        if (!m_booking.note.isEmpty() && !m_booking.promotions.isEmpty())
            notes->addSpacing(px(sy(style::cardSectionGap)) - notes->spacing());
        if (!m_booking.promotions.isEmpty())
            addNote(BookingText::promotions, m_booking.promotions, "BookingPromotions");
        column->addWidget(m_noteSection);
    }
    addSeparator();

    // The status badge and the guests.
    auto *bottom = new QWidget;
    bottom->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(0, 0, 0, 0);
    auto *status = bookingCardText(m_booking.bookingStatus, size, 600, style::white);
    status->setObjectName(QStringLiteral("BookingStatus"));
    status->setWordWrap(false);
    const int badge = px(sx(style::badgePadding));
    const int badgeY = badge / style::badgePaddingYDivisor;
    status->setContentsMargins(badge, badgeY, badge, badgeY);
    // The mask drops the alpha byte and the number is padded to six hex digits. A colour of
    // 0xFF00AB12 becomes 00ab12; without the padding the leading zeros would go missing and the
    // style sheet could not read the colour.
    status->setStyleSheet(QStringLiteral("background:#%1; border-radius:%2px;")
                              .arg(style::statusGreen & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                              .arg(px(size)));
    // Fixed in both directions, the badge hugs its text and the guests label gets the remaining
    // width.
    status->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottomLine->addWidget(status);
    auto *guests = new BookingElidedText(guestsText(m_booking.guestsNumber, texts));
    guests->setObjectName(QStringLiteral("BookingGuests"));
    QFont guestFont = guests->font();
    guestFont.setPixelSize(qMax(1, px(size)));
    guestFont.setWeight(QFont::DemiBold);
    guests->setFont(guestFont);
    QPalette guestInk = guests->palette();
    guestInk.setColor(QPalette::WindowText, QColor::fromRgba(style::accent));
    guests->setPalette(guestInk);
    guests->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ignoring the width hint leaves the width to the layout alone, so swapping in a shorter, cut
    // text does not change the room the label is given.
    guests->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottomLine->addWidget(guests, 1);
    column->addWidget(bottom);
}

// 0 and 1 take the singular label and 2 or more the plural; the label is put in lower case after
// the number.
QString BookingInfoCard::guestsText(int guests, const BookingTexts &texts)
{
    const QString label =
        texts.text(guests <= 1 ? BookingText::guest : BookingText::guests).toLower();
    return QString::number(guests) + QLatin1Char(' ') + label;
}

// Adds the line at the current end of the column, so the calls in the constructor must stand in
// the order of the parts.
void BookingInfoCard::addSeparator()
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("BookingSeparator"));
    // At least one pixel, so the line does not vanish at a small scale.
    line->setFixedHeight(qMax(1, px(m_sy(1))));
    // A plain QWidget paints no background of its own; with this on it fills itself with the
    // Window colour set below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(style::separator));
    line->setPalette(palette);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QVBoxLayout *>(layout())->addWidget(line);
    ++m_separators;
}

// The press is taken here so that it does not travel on to the list behind the card.
void BookingInfoCard::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

// Receives the releases that neither the phone row nor the creator row has accepted; as in those
// rows, one outside the card does nothing.
void BookingInfoCard::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()) && m_actions.onTap)
        m_actions.onTap();
}

// The height is fixed by hand because the bars are painted and not widgets, so the layout has
// nothing to measure. Any change to the bars in paintEvent must be repeated in this sum.
BookingShimmer::BookingShimmer(const RelativeUnit &sy, QMarginsF margin, QWidget *parent)
    : BookingCardFrame(sy, margin, parent)
    , m_sy(sy)
{
    setObjectName(QStringLiteral("BookingShimmer"));
    const double pad = sy(style::cardPadding);
    const double bars = 7 * sy(style::shimmerBar) + sy(style::shimmerBlock) +
                        sy(style::shimmerClosing) + 9 * sy(style::cardGap) * 2;
    setFixedHeight(px(margin.top() + margin.bottom() + 2 * pad + bars));
    // 25 ticks a second; with a step of 0.025 the sweep crosses the card in about 1.6 seconds.
    m_timer = startTimer(40);
}

BookingShimmer::~BookingShimmer() = default;

void BookingShimmer::timerEvent(QTimerEvent *)
{
    m_phase += 0.025;
    if (m_phase > 1)
        m_phase = 0;
    update();
}

// The frame paints first, since its white card would otherwise cover the bars.
void BookingShimmer::paintEvent(QPaintEvent *event)
{
    BookingCardFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect inner = layout()->contentsRect();
    // The gradient is 0.6 of the inner width wide and centred at m_phase. For a width of 200 and a
    // phase of 0.5 it runs from 40 to 160 with its brightest point at 100; beyond its ends the
    // base colour carries on.
    QLinearGradient sweep(inner.left() + (m_phase - 0.3) * inner.width(), 0,
                          inner.left() + (m_phase + 0.3) * inner.width(), 0);
    sweep.setColorAt(0, QColor::fromRgba(style::shimmerBase));
    sweep.setColorAt(0.5, QColor::fromRgba(style::shimmerLight));
    sweep.setColorAt(1, QColor::fromRgba(style::shimmerBase));
    painter.setPen(Qt::NoPen);
    // One brush in widget coordinates serves all the bars, so the light band runs through them as
    // a single upright stripe.
    painter.setBrush(sweep);
    const double gap = m_sy(style::cardGap) * 2;
    double y = inner.top();
    const double bar = m_sy(style::shimmerBar);
    // Each entry is a bar's share of the inner width. The count must match the 7 in the
    // constructor's height, or the closing block runs out of the card.
    for (double share : {0.5, 0.8, 0.85, 0.6, 0.7, 0.6, 0.5}) {
        painter.drawRoundedRect(QRectF(inner.left(), y, inner.width() * share, bar),
                                style::shimmerBarRadius, style::shimmerBarRadius);
        y += bar + gap;
    }
    painter.drawRoundedRect(QRectF(inner.left(), y, inner.width(), m_sy(style::shimmerBlock)),
                            style::shimmerBlockRadius, style::shimmerBlockRadius);
    y += m_sy(style::shimmerBlock) + gap;
    painter.drawRoundedRect(QRectF(inner.left(), y, inner.width(), m_sy(style::shimmerClosing)),
                            style::shimmerBlockRadius, style::shimmerBlockRadius);
}

} // namespace zara::bookings
