// The message menu: its entries for each kind of message, where it opens inside the window, what
// its entries run; the popup action; and a screenshot of an open menu.
#include "chat_screens_support.h"
#include "chatting/screens/menu/popup_action.h"
#include "chatting/screens/menu/right_click_copy_text.h"
#include "support/async.h"
#include "support/screenshots.h"
#include "ui/text/plain_label.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;
using namespace zara::chatting::test;

namespace {

// Reduces the entries to their labels in menu order, so a comparison checks the order as well as
// the presence of an entry.
QStringList labels(int type, bool own)
{
    QStringList list;
    for (const auto &entry : RightClickCopyText::menuEntries(type, own))
        list << entry.label;
    return list;
}

} // namespace

// Edit appears only for an own message of type 1 and recall only for own messages. Download comes
// with types 2 and 6, and type 6 has no copy.
TEST(RightClickCopyText, EntriesByTypeAndOwner)
{
    struct Case
    {
        int type;
        bool own;
        QStringList entries;
        // The count used to guess the menu's height before it opens. For type 6 it is one more
        // than the real number: four entries count as 5, and five count as 6.
        int estimate;
    };
    const QString copy = QStringLiteral("Sao chép"), reply = QStringLiteral("Trả lời"),
                  forward = QStringLiteral("Chuyển tiếp"), pin = QStringLiteral("Ghim tin nhắn"),
                  edit = QStringLiteral("Chỉnh sửa"), recall = QStringLiteral("Thu hồi"),
                  download = QStringLiteral("Tải xuống");
    const Case cases[] = {
        {1, true, {copy, reply, forward, pin, edit, recall}, 6},
        {1, false, {copy, reply, forward, pin}, 4},
        {6, false, {reply, forward, pin, download}, 5}, // counted as if copy were there
        {6, true, {reply, forward, pin, recall, download}, 6},
        {2, true, {copy, reply, forward, pin, recall, download}, 6},
        {4, true, {copy, reply, forward, pin, recall}, 5},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(labels(c.type, c.own), c.entries) << c.type << c.own;
        EXPECT_EQ(RightClickCopyText::estimatedEntries(c.type, c.own), c.estimate)
            << c.type << c.own;
    }
}

TEST(RightClickCopyText, PlacementStaysInsideTheWindow)
{
    const QSize window(800, 600);
    struct Case
    {
        QPoint click;
        int type;
        bool own;
        QPoint expected;
    };
    // With less than 200 free on the right, x becomes the width less 208. For the height, 48 is
    // taken per estimated entry and 100 is kept free below: four entries need 192, so the lowest y
    // is 600 - 192 - 100 = 308, and a click at 309 moves up to it. An own image counts six
    // entries, which gives 600 - 288 - 100 = 212.
    const Case cases[] = {
        {{650, 100}, 1, false, {800 - 208, 100}}, // 150 from the right edge
        {{600, 100}, 1, false, {600, 100}},       // exactly 200 fits
        {{100, 590}, 2, true, {100, 600 - 388}},  // own image near the bottom: c = 6
        {{100, 308}, 1, false, {100, 308}},       // 308 + 192 = 500 fits
        {{100, 309}, 1, false, {100, 308}},       {{790, 590}, 6, false, {592, 600 - 48 * 5 - 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RightClickCopyText::placement(c.click, window, c.type, c.own), c.expected)
            << c.click.x() << "," << c.click.y();
}

TEST(RightClickCopyText, RightClickOpensTheMenuAndEntriesRunTheirActions)
{
    ChatStage stage({800, 600});
    QStringList ran;
    // Reply, forward and pin are left unset on purpose for the last trigger below.
    RightClickCopyText::Actions actions;
    actions.copy = [&] { ran << QStringLiteral("copy"); };
    actions.edit = [&] { ran << QStringLiteral("edit"); };
    actions.recall = [&] { ran << QStringLiteral("recall"); };
    auto *body = new PlainLabel(QStringLiteral("Tin nhắn của tôi"));
    auto *wrapper = stage.hold(new RightClickCopyText(body, actions, 1, true));
    stage.addStretch();
    stage.show();
    zara::test::spin(10);

    const QPoint at(20, 10);
    // The press goes to the label inside the wrapper, as a real click would, so the wrapper has to
    // notice events of its child.
    QMouseEvent press(QEvent::MouseButtonPress, at, body->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(body, &press);
    // Read straight after the event, so opening the menu must not block until it closes.
    QMenu *menu = wrapper->menu();
    ASSERT_NE(menu, nullptr);
    QStringList shown;
    for (QAction *action : menu->actions())
        shown << action->text();
    EXPECT_EQ(shown, labels(1, true));
    zara::test::spin(30);
    // The click lies far from the right and bottom edges, so placement moves nothing and the
    // menu's corner is the click point.
    EXPECT_EQ(stage.window->mapFromGlobal(menu->pos()), body->mapTo(stage.window.get(), at));
    zara::test::saveScreenshot(menu, QStringLiteral("chat_message_menu"));

    // Positions follow the order for an own text: 0 is copy, 1 reply, 4 edit.
    menu->actions().at(4)->trigger(); // "Chỉnh sửa"
    menu->actions().at(0)->trigger();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("edit"), QStringLiteral("copy")}));
    // An entry without an action does nothing.
    menu->actions().at(1)->trigger();
    menu->close();
}

TEST(PopupAction, ShowsItsLabelAndRunsOnTap)
{
    int taps = 0;
    PopupAction action("assets/icons/chat_delete_outline.svg", QStringLiteral("Xóa"), 0xFFF44336,
                       [&] { ++taps; });
    action.resize(120, 90);
    action.show();
    const auto *label = action.findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Xóa"));
    // The release alone has to run the action; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&action, &release);
    EXPECT_EQ(taps, 1);
}
