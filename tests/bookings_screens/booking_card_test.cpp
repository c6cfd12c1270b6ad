// The booking card as a person sees it: the header with its brackets, the masked phone that
// calls the full number, the creator's profile, the note section only when there is one, the
// guests in either language; and a screenshot.
#include "bookings/screens/booking_info_card.h"
#include "bookings_screens/booking_screens_fixture.h"

#include <QVBoxLayout>

using namespace zara;
using namespace zara::bookings;
using namespace zara::test;
using nlohmann::json;

namespace {

using BookingCardTest = BookingScreensTest;

QString cardLabelText(QWidget *card, const char *name)
{
    auto *label = card->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST_F(BookingCardTest, ShowsTheBookingAndCallsTheFullNumber)
{
    // Starts from the full record and replaces two fields: the phone gets spaces, to show what is
    // displayed and what is dialled, and the note gets markup, which must appear literally.
    Booking booking = fromJson<Booking>(fullBookingJson(3));
    booking.customerPhone = QStringLiteral("0903 456 789");
    booking.note = QStringLiteral("<b>Gần cửa sổ</b>");
    int taps = 0;
    // The actions capture the counter and the fixture by reference, so both must live as long as
    // the card can be tapped.
    BookingInfoCard::Actions actions;
    actions.onTap = [&] { ++taps; };
    actions.call = [&](const QString &number, const QString &name) {
        shell->placeCall(nullptr, number, name);
    };
    actions.openCreator = [&](const User &creator) { shell->openStaffProfile(nullptr, creator); };
    actions.masking = masking;
    auto *card = new BookingInfoCard(booking, BookingTexts::vietnamese(), bookingUnit(),
                                     bookingUnit(), QMarginsF(16, 12, 16, 0), actions);
    // The card at its own height on the list's grey, as the list shows it.
    auto *page = new QWidget;
    // A plain QWidget does not paint its palette's window colour by itself; without this the grey
    // would not show.
    page->setAutoFillBackground(true);
    QPalette grey = page->palette();
    grey.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    page->setPalette(grey);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // Adding the card to the page's layout makes the page its parent, so the page deletes it.
    column->addWidget(card);
    // The stretch takes up the spare height, which would otherwise go to the card.
    column->addStretch(1);
    open(page);

    EXPECT_EQ(cardLabelText(card, "BookingCode"), "[BK3]");
    // The dash belongs to the store label, not to the code label, so it is part of the expected
    // text.
    EXPECT_EQ(cardLabelText(card, "BookingStore"), " - Nhà hàng Sen Vàng");
    EXPECT_EQ(cardLabelText(card, "BookingPhone"), "090****789") << "masked by the account's rule";
    EXPECT_EQ(cardLabelText(card, "BookingDate"), "20/12/2026");
    EXPECT_EQ(cardLabelText(card, "BookingHour"), "19:30");
    EXPECT_EQ(cardLabelText(card, "BookingNote"), "<b>Gần cửa sổ</b>");
    EXPECT_EQ(cardLabelText(card, "BookingStatus"), "Đã xác nhận");
    expectPlainTextViews(card, QStringLiteral("BookingInfoCard"));

    bookingTap(card->phoneRow());
    // The size is asserted first because the next checks read calls[0].
    ASSERT_EQ(shell->calls.size(), 1u);
    EXPECT_EQ(shell->calls[0].number, "0903 456 789") << "the card hands on the full number";
    EXPECT_EQ(shell->calls[0].name, booking.customerName);
    bookingTap(card->creatorRow());
    EXPECT_EQ(shell->profiles, QList<int>{7});
    EXPECT_EQ(taps, 0) << "the phone and creator lines keep their taps";
    // This point lies on the card itself, outside both rows, and so reaches onTap. The count goes
    // from 0 to 1.
    bookingTap(card, QPoint(40, 20));
    EXPECT_EQ(taps, 1);
    saveScreenshot(page, QStringLiteral("booking_card"));
}

TEST_F(BookingCardTest, SectionsAndTextsFollowTheBooking)
{
    struct Case
    {
        const char *name;
        QString code, store, note, promotions;
        int guests;
        bool vietnamese;
        QString header;
        bool noteSection;
        int separators;
        QString guestsText;
    };
    // A note or a promotion adds the note section and one separator, 4 becoming 5. English uses
    // "guest" for 0 and 1 and "guests" from 2, while the Vietnamese word stays the same.
    const Case cases[] = {
        {"empty store keeps the dash", "BK1", "", "", "", 0, false, "[BK1] - ", false, 4,
         "0 guest"},
        {"empty code keeps the brackets", "", "Sen", "", "", 1, false, "[] - Sen", false, 4,
         "1 guest"},
        {"promotions alone", "BK2", "Sen", "", "Giảm 10%", 2, false, "[BK2] - Sen", true, 5,
         "2 guests"},
        {"both, in Vietnamese", "BK3", "Sen", "Ghi chú", "Giảm 10%", 12, true, "[BK3] - Sen", true,
         5, "12 khách"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Booking booking;
        booking.code = c.code;
        booking.storeName = c.store;
        booking.note = c.note;
        booking.promotions = c.promotions;
        booking.guestsNumber = c.guests;
        // Built on the stack with no margins and no actions, and never shown; its labels can still
        // be found by name.
        BookingInfoCard card(booking, BookingTexts::of(c.vietnamese), bookingUnit(), bookingUnit(),
                             {}, {});
        EXPECT_EQ(cardLabelText(&card, "BookingCode") + cardLabelText(&card, "BookingStore"),
                  c.header);
        EXPECT_EQ(card.noteSection() != nullptr, c.noteSection);
        EXPECT_EQ(card.separatorCount(), c.separators);
        EXPECT_EQ(BookingInfoCard::guestsText(c.guests, BookingTexts::of(c.vietnamese)),
                  c.guestsText);
        // The section also appears for promotions alone, but then without a BookingNote label.
        if (card.noteSection()) {
            EXPECT_EQ(card.findChild<QLabel *>(QStringLiteral("BookingNote")) != nullptr,
                      !c.note.isEmpty());
        }
    }
}
