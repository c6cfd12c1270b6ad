// The filter button's criteria and the searchable drop-down as a person uses them.
#include "shared_screens/filter_button.h"
#include "shared_screens/searchable_dropdown.h"
#include "support/async.h"
#include "support/call_recorder.h"
#include "ui/text_fields/text_controller.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

namespace {

// Drives the filter button and the searchable drop-down with sent mouse events and direct calls. A
// press on the button hands the current criteria and an apply function to the opening callback;
// the test keeps that function and calls it later, as a sheet would. The drop-down shares a text
// controller with the test: text set there narrows the rows, and a pick reports an id and writes
// back to the controller. The closing steps check that the list, which lies in the window and not
// in the drop-down, goes away with it.
RelativeUnit identityUnit()
{
    return [](double v) { return v; };
}

// An invalid QVariant leaves the user_name key out altogether, which is how the item without a
// name is made.
QVariantMap person(const QVariant &name, int id)
{
    QVariantMap item{{QStringLiteral("user_id"), id}};
    if (name.isValid())
        item.insert(QStringLiteral("user_name"), name);
    return item;
}

QStringList namesOf(const QList<QVariantMap> &items)
{
    QStringList names;
    for (const auto &item : items)
        names << item.value("user_name").toString();
    return names;
}

// sendEvent delivers at once and does not take the event over, so it can live on the stack and its
// direct effects are visible on return.
void press(QWidget *widget)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(DashboardFilterButton, AppliedCriteriaReachTheListBeforeTheButtonCountsThem)
{
    QStringList order;
    // The list callback needs the button, and the button's constructor needs the callback, so the
    // pointer is set right after construction and before anything is applied.
    FilterButton *button = nullptr;
    QVariantMap openedWith;
    FilterButtonType openedFor = FilterButtonType::task;
    FilterButton::Apply applyFromSheet;
    FilterButton filter(
        identityUnit(), FilterButtonType::ticket,
        [&](const QVariantMap &map) {
            // Writes the size of the new criteria beside the size the button still holds; "list 3
            // / button 0" shows that the list hears of them first.
            order << QStringLiteral("list %1 / button %2")
                         .arg(map.size())
                         .arg(button->filter().size());
        },
        [&](QWidget *, const QVariantMap &current, FilterButton::Apply apply,
            FilterButtonType type) {
            openedWith = current;
            openedFor = type;
            // Moved out so that it can be called after the press has returned.
            applyFromSheet = std::move(apply);
        });
    button = &filter;
    EXPECT_FALSE(filter.isTinted());
    EXPECT_EQ(filter.bubbleText(), "");

    press(&filter);
    EXPECT_EQ(openedFor, FilterButtonType::ticket);
    EXPECT_TRUE(openedWith.isEmpty());
    applyFromSheet({{"status", 1}, {"priority", 2}, {"customer", 3}});
    EXPECT_EQ(order, QStringList{"list 3 / button 0"});
    EXPECT_TRUE(filter.isTinted());
    EXPECT_EQ(filter.bubbleText(), "3");

    press(&filter);
    EXPECT_EQ(openedWith.size(), 3) << "the sheet opens with the current criteria";
    // An empty map is how criteria are cleared: the button counts nothing and loses its tint.
    applyFromSheet({});
    EXPECT_FALSE(filter.isTinted());
}

TEST(DashboardSearchableDropdown, NarrowsPicksAndTellsWhenNothingMatches)
{
    const QList<QVariantMap> items = {person("an", 1),       person("Lan", 2),
                                      person("ANH", 3),      person("Bình", 4),
                                      person(QVariant(), 5), person("Tất cả", 0)};
    // Matching ignores case and looks anywhere in the name, so "AN" finds "Lan" as well as "an"
    // and "ANH".
    EXPECT_EQ(namesOf(SearchableDropdown::filterItems(items, "AN")),
              (QStringList{"an", "Lan", "ANH"}));
    EXPECT_EQ(SearchableDropdown::filterItems(items, "").size(), 5) << "items without a name go";

    QWidget window;
    window.resize(400, 400);
    TextController controller;
    int cleared = 0;
    CallRecorder<int> selected;
    auto *dropdown = new SearchableDropdown(
        &controller, [&] { ++cleared; }, "Chọn nhân viên", items, selected.callback(),
        identityUnit(), &window);
    dropdown->setGeometry(10, 10, 300, 45);
    // Another field holds the focus, so the drop-down gets it only when the test gives it.
    auto *other = new QLineEdit(&window);
    other->setGeometry(10, 300, 100, 30);
    other->setFocus();
    window.show();
    spin(10);
    EXPECT_FALSE(dropdown->isOpen());

    dropdown->toggle();
    ASSERT_TRUE(dropdown->isOpen());
    EXPECT_EQ(dropdown->listFrame()->parentWidget(), &window) << "laid over the window's content";
    // QRect::bottom() is y + height - 1, so for the geometry set above the list must start at 10 +
    // 45 - 1 = 54 or lower.
    EXPECT_GE(dropdown->listFrame()->y(), dropdown->geometry().bottom());
    controller.setText("an");
    EXPECT_EQ(namesOf(dropdown->filteredItems()), (QStringList{"an", "Lan", "ANH"}));
    // findChildren returns hidden widgets too, so three means that the rows of the wider list are
    // no longer under the frame.
    EXPECT_EQ(dropdown->listFrame()->findChildren<QLabel *>("DropdownRow").size(), 3);

    // Row 1 of "an", "Lan", "ANH" is "Lan"; the callback gets its user_id 2 and not the row index.
    dropdown->pick(1);
    EXPECT_EQ(selected.calls, QList<int>{2});
    EXPECT_EQ(controller.text(), "Lan");
    EXPECT_EQ(dropdown->field()->text(), "Lan");
    EXPECT_FALSE(dropdown->isOpen());

    controller.setText("zz");
    dropdown->open();
    spin(10);
    ASSERT_TRUE(dropdown->isOpen());
    auto *empty = dropdown->listFrame()->findChild<QLabel *>("DropdownEmpty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), "Không tìm thấy thông tin");
    dropdown->close();

    // Focus with nothing to show keeps the list closed.
    dropdown->field()->setFocus();
    // Sent by hand as well, so the check does not depend on the window system really granting the
    // focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(dropdown->field(), &focusIn);
    EXPECT_FALSE(dropdown->isOpen());

    // The row of id 0 reports 0 and leaves the field empty; a real tap on a row works too.
    controller.setText("tất");
    dropdown->open();
    spin(10);
    auto rows = dropdown->listFrame()->findChildren<QLabel *>("DropdownRow");
    ASSERT_EQ(rows.size(), 1);
    press(rows.first());
    spin(10);
    EXPECT_EQ(selected.calls.last(), 0);
    EXPECT_TRUE(controller.text().isEmpty());
    EXPECT_FALSE(dropdown->isOpen());

    dropdown->open();
    // Deleted while open: the list is a child of the window, so parentage alone would leave it
    // behind.
    delete dropdown;
    // Deferred deletions wait for the event loop; handling them now lets the search below see the
    // final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<QWidget *>("DropdownList").isEmpty());
    // Picking, setting the text from code and even the row that empties the field do not count as
    // clearing.
    EXPECT_EQ(cleared, 0);
}
