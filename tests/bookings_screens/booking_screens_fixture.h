#pragma once

// The booking screens' fixture: the real reservation list and pick lists over the fake HTTPS
// backend, a shell port that records calls and profiles, a fixed wall clock, and a window with a
// navigator and the toasts bound to it.
#include "bookings/booking/booking_bloc.h"
#include "bookings/booking/booking_items_bloc.h"
#include "bookings/booking_shell.h"
#include "bookings/bookings_backend_test.h"
#include "bookings/screens/booking_screens_deps.h"
#include "platform/localization/localization_scope.h"
#include "support/screenshots.h"
#include "ui/dates/wall_clock.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zara::test {

// The shell as the booking screens see it: every call and profile asked for is kept.
class RecordingBookingShell final : public bookings::BookingShell
{
public:
    struct Call
    {
        QString number;
        QString name;
    };
    void placeCall(QWidget *, const QString &number, const QString &name) override
    {
        calls.push_back({number, name});
    }
    void openStaffProfile(QWidget *, const User &creator) override { profiles << creator.id; }

    std::vector<Call> calls;
    QList<int> profiles;
};

// A wall clock that stands where the test puts it.
class FixedBookingClock final : public WallClock
{
public:
    QDateTime now() const override { return moment; }
    QDateTime moment;
};

class BookingScreensTest : public BookingsBackendTest
{
protected:
    void SetUp() override
    {
        AppFonts::load();
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        window.resize(430, 932);
        LocalizationScope::install(&window, QLocale(QStringLiteral("vi")),
                                   {ui::UiKitTexts::delegate()});
        window.show();
        MyToast::reset();
        MyToast::create(navigator);
        clock.moment = QDateTime(QDate(2026, 12, 17), QTime(14, 10));
        WallClock::setGlobal(&clock);
        spin(20);
    }
    void TearDown() override
    {
        WallClock::setGlobal(nullptr);
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    bookings::BookingScreensDeps deps(bool vietnamese = true)
    {
        if (!bloc)
            bloc = std::make_shared<bookings::BookingBloc>(repository, storage);
        if (!items)
            items = std::make_shared<bookings::BookingItemsBloc>(repository);
        bookings::BookingScreensDeps made;
        made.bookings = bloc;
        made.items = items;
        made.shell = shell;
        made.permissions = [this] { return permissions; };
        made.masking = [this] { return masking; };
        made.vietnamese = vietnamese;
        return made;
    }

    // Pushes screen as a page and lets it show.
    void open(QWidget *screen)
    {
        auto pushing = navigator->push(new PageRoute(screen));
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        spin(60);
    }

    // The texts of the toast on screen; then none waits any more.
    QStringList takeToast()
    {
        QStringList texts;
        waitUntil([] { return MyToast::current() != nullptr; }, 2000);
        if (QWidget *card = MyToast::current()) {
            for (auto *label : card->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
        }
        MyToast::reset();
        MyToast::create(navigator);
        return texts;
    }

    QWidget window;
    Navigator *navigator = nullptr;
    FixedBookingClock clock;
    std::shared_ptr<bookings::BookingBloc> bloc;
    std::shared_ptr<bookings::BookingItemsBloc> items;
    std::shared_ptr<RecordingBookingShell> shell = std::make_shared<RecordingBookingShell>();
    PermissionsChecker permissions = [] {
        PermissionsChecker all;
        all.createBooking = true;
        all.listCustomer = true;
        all.createCustomer = true;
        return all;
    }();
    HidePhoneNumberOptions masking{true, 3, -3};
};

// A press and release at a point of widget (its centre by default), as a tap.
inline void bookingTap(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Sizes as designed, one unit a pixel.
inline RelativeUnit bookingUnit()
{
    return [](double v) { return v; };
}

// A booking of the list, with a creator and a note.
inline nlohmann::json fullBookingJson(int id)
{
    nlohmann::json booking = bookingJson(id);
    booking["store_name"] = "Nhà hàng Sen Vàng";
    booking["booking_date"] = "20/12/2026";
    booking["booking_hour"] = "19:30";
    booking["table_name"] = "Bàn 1, Bàn 2";
    booking["created_by"] = {{"id", 7}, {"full_name", "Phạm Minh Đức"}, {"username", "duc"}};
    return booking;
}

} // namespace zara::test
