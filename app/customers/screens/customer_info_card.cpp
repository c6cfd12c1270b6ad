/*
 * Builds a customer card from top to bottom in its constructor: the name, the contact rows, then a
 * history and a note section when there is something to show. Labels and icons let the mouse
 * through, so a press lands on a tap target or on the card itself. A tap target with a callback
 * accepts the press and keeps the tap, while one without ignores it and the event climbs to the
 * card, whose release handler runs the card's own action. Which targets get a callback is settled
 * while the card is built.
 */
#include "customers/screens/customer_info_card.h"

#include "customers/screens/customer_rule.h"
#include "customers/screens/customer_screen_texts.h"
#include "customers/screens/customers_style.h"
#include "shared_screens/hide_phone_number.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zara::customers {

namespace {

// A part of the card with a tap of its own; without one it leaves taps to the card.
class CardTapTarget final : public QWidget
{
public:
    // An empty function means no tap of its own: the cursor stays the parent's and both mouse
    // handlers pass their events on.
    explicit CardTapTarget(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_onTap)
            event->accept();
        else
            event->ignore();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release travels up separately from the press, so it has to be ignored here as well
        // for the card to see the tap.
        if (!m_onTap) {
            event->ignore();
            return;
        }
        event->accept();
        // A press that slides off the target before the release does nothing, and because the
        // event is already accepted the card does not act on it either.
        if (rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Returns a label without a parent; the layout it is added to gives it one.
QLabel *cardText(const QString &text, double size, int weight = 400)
{
    auto *label = new PlainLabel(text);
    label->setFont(AppFonts::inter(size, weight));
    // The ink through the palette: a style sheet per label costs each card several restylings.
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, AppColors::of(customers_style::black));
    label->setPalette(ink);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Both sides come from the vertical unit, so the icon stays square when width and height scale
// differently.
QWidget *cardIcon(const RelativeUnit &sy, const char *path)
{
    const double side = sy(customers_style::iconSize);
    auto *icon = new PictureWidget(QString::fromLatin1(path), QSizeF(side, side),
                                   AppColors::of(customers_style::black));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

} // namespace

CustomerInfoCard::CustomerInfoCard(Customer customer, const RelativeUnit &sy,
                                   const RelativeUnit &sx, QMarginsF margin, Actions actions,
                                   QWidget *parent)
    : CustomerCardBox(sy, sx, margin, parent)
    , m_customer(std::move(customer))
    , m_actions(std::move(actions))
    , m_sy(sy)
    , m_sx(sx)
{
    using namespace customers_style;
    setObjectName(QStringLiteral("CustomerInfoCard"));
    // The base class must already have installed a vertical layout: the cast is unchecked, and
    // addInfo and addSummary rely on the same thing.
    auto *column = static_cast<QVBoxLayout *>(layout());
    auto *name = cardText(m_customer.name, sy(nameSize), nameWeight);
    name->setObjectName(QStringLiteral("CustomerName"));
    column->addWidget(name);
    column->addWidget(new CustomerRule(sy));
    addInfo(sy, sx);

    // The text table is looked up from the parent passed in, not from the card, so the parent
    // chosen at construction decides the language of the headings.
    const CustomerTexts &texts = customerTexts(parent);
    const QStringList history = m_customer.historySummary;
    if (!history.isEmpty()) {
        column->addWidget(new CustomerRule(sy));
        // A single line is already on the card, so the sheet is offered from two on: one line
        // gives a plain section, three give the dots and a tap.
        m_history =
            addSummary(sy, texts.text(CustomerText::historySummary), history.first(),
                       history.size() >= 2, [this, history] {
                           MyDashboardBottomSheet::showCustomerHistory(this, history, m_sx, m_sy);
                       });
        m_history->setObjectName(QStringLiteral("CustomerHistorySection"));
    }
    const QList<NoteSummary> &notes = m_customer.noteSummary;
    // The first note alone decides: when its content is empty the section is left out, whatever
    // the later notes hold.
    if (!notes.isEmpty() && !notes.first().content.isEmpty()) {
        column->addWidget(new CustomerRule(sy));
        m_note = addSummary(sy, texts.text(CustomerText::note), notes.first().content,
                            notes.size() >= 2, [this, notes] {
                                // The sheet takes variants, so the captured copy of the notes is
                                // converted, in order, at the moment of the tap.
                                QVariantList list;
                                for (const NoteSummary &note : notes)
                                    list << QVariant::fromValue(note);
                                MyDashboardBottomSheet::showCustomerNotes(this, list, m_sx, m_sy);
                            });
        m_note->setObjectName(QStringLiteral("CustomerNoteSection"));
    }
}

// Adds the phone row and then the address row. With neither it leaves the layout alone, and
// without a phone m_phoneRow stays null.
void CustomerInfoCard::addInfo(const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace customers_style;
    const bool phone = !m_customer.phone.isEmpty();
    const bool address = !m_customer.displayAddress.isEmpty();
    if (!phone && !address)
        return;
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (phone) {
        std::function<void()> call;
        // When own targets are off or no call function was given, the callback stays empty and a
        // tap on the row falls through to the card.
        if (!m_actions.ownTargetsOff && m_actions.call) {
            call = [this] { m_actions.call(m_customer.phone.first(), m_customer.name); };
        }
        auto *row = new CardTapTarget(std::move(call));
        row->setObjectName(QStringLiteral("CustomerPhoneRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(sx(cardGap)));
        line->addWidget(cardIcon(sy, "assets/icons/call"));
        Hidephonenumber::Look look;
        look.fontSize = sy(textSize);
        look.underline = true;
        auto *number = new Hidephonenumber(m_customer.phone.first(), m_actions.masking, look);
        number->setObjectName(QStringLiteral("CustomerPhone"));
        // Presses pass through the number to the row around it, which holds the callback.
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(number, 1);
        column->addWidget(row);
        m_phoneRow = row;
    }
    if (address) {
        auto *row = new QWidget;
        // The address has no action, so the whole row, children included, leaves the mouse to the
        // card.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(sx(cardGap)));
        // A long address wraps, so the icon is held beside its first line instead of being centred
        // on the block.
        line->addWidget(cardIcon(sy, "assets/icons/location"), 0, Qt::AlignTop);
        auto *text = cardText(m_customer.displayAddress, sy(textSize));
        text->setObjectName(QStringLiteral("CustomerAddress"));
        line->addWidget(text, 1);
        column->addWidget(row);
    }
}

// The dots depend on more alone, while the tap also needs own targets to be on. With three entries
// in a picker the dots still show, but the section has no callback and a tap picks the customer.
QWidget *CustomerInfoCard::addSummary(const RelativeUnit &sy, const QString &heading,
                                      const QString &first, bool more, std::function<void()> open)
{
    using namespace customers_style;
    auto *section = new CardTapTarget(more && !m_actions.ownTargetsOff ? std::move(open)
                                                                       : std::function<void()>());
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(sy(cardGap) / 2));
    auto *top = new QHBoxLayout;
    top->addWidget(cardText(heading, sy(textSize), nameWeight), 1);
    if (more) {
        auto *dots = cardText(QStringLiteral("•••"), sy(moreSize), nameWeight);
        dots->setObjectName(QStringLiteral("CustomerMore"));
        dots->setWordWrap(false);
        top->addWidget(dots);
    }
    column->addLayout(top);
    auto *text = cardText(first, sy(textSize));
    text->setObjectName(QStringLiteral("CustomerSummaryFirst"));
    column->addWidget(text);
    static_cast<QVBoxLayout *>(layout())->addWidget(section);
    return section;
}

// Accepting the press keeps it from going on to the widgets behind the card; the action waits for
// the release.
void CustomerInfoCard::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CustomerInfoCard::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Releases ignored by a child arrive here too. Qt maps their position to the card's
    // coordinates on the way up, so the same bounds test works for both.
    if (rect().contains(event->position().toPoint()) && m_actions.onTap)
        m_actions.onTap();
}

} // namespace zara::customers
