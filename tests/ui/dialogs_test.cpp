/*
 * Opens the dialogs in a window with three nested navigators and checks where each one lands, what
 * closes it and how large it may grow. showAppDialog is called from the innermost page but adds
 * its route to the root navigator, while the loader goes on the nearest one. Tests mostly read the
 * outcome from route counts: one route is the page alone, two mean a dialog is open. Shell makes
 * transitions instant, so those counts can be read straight after a click or key press.
 */
#include "support/async.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dialogs/dialog_body.h"
#include "ui/dialogs/error_dialog.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/dialogs/success_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;

namespace {

// The window as the application builds it: the root navigator holds a page with the main
// navigator, whose page holds a tab navigator.
struct Shell
{
    // Owns the root navigator through its layout; the pointers below only refer to widgets and
    // delete nothing.
    QWidget window;
    Navigator *root = nullptr;
    // This and the two below are filled in by the route factories, so they are null until the
    // nested navigators have built their first pages.
    Navigator *main = nullptr;
    Navigator *tab = nullptr;
    QWidget *tabPage = nullptr;

    Shell()
    {
        // A static setting shared by every navigator, so it comes before the first one is made.
        // With animated transitions a closed route might still be counted when a test looks.
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        // Without margins the tab navigator starts at exactly (100, 0) in the window, which the
        // loader test relies on.
        layout->setContentsMargins(0, 0, 0, 0);
        // The factories ignore the route settings and capture this, so the Shell must stay where
        // it was built. A second call would make a new page and overwrite the pointer to the
        // first.
        root = new Navigator(options([this](const RouteSettings &) {
            main = new Navigator(options([this](const RouteSettings &) {
                auto *shellPage = new QWidget;
                auto *row = new QHBoxLayout(shellPage);
                row->setContentsMargins(100, 0, 0, 0); // a rail on the left
                tab = new Navigator(options([this](const RouteSettings &) {
                    tabPage = new QLabel(QStringLiteral("tab page"));
                    return new PageRoute(tabPage);
                }));
                row->addWidget(tab);
                return new PageRoute(shellPage);
            }));
            return new PageRoute(main);
        }));
        layout->addWidget(root);
        // The size tests are worked out from these numbers, as in 800 - 32 and 600 - 32.
        window.resize(800, 600);
        window.show();
    }
    // Puts the shared setting back so that later tests do not inherit it. This runs before the
    // window and its navigators are destroyed.
    ~Shell() { Navigator::setInstantTransitions(false); }

    static Navigator::Options options(Navigator::RouteFactory factory)
    {
        Navigator::Options o;
        o.onGenerateRoute = std::move(factory);
        return o;
    }
};

// Needs a navigator with at least one route. For a dialog's route the view is the barrier around
// the dialog, not the dialog itself.
QWidget *topView(Navigator *navigator)
{
    return navigator->topRoute()->view();
}

} // namespace

TEST(ShowAppDialog, BarrierClickAndEscapeCloseOnlyDismissibleDialogs)
{
    struct Case
    {
        bool canDismiss;
        bool byEscape;
        bool closes;
    };
    const Case cases[] = {
        {true, false, true},
        {true, true, true},
        {false, false, false},
        {false, true, false},
    };
    for (const Case &c : cases) {
        // A new window for each case, so a dialog that stayed open cannot add to the next count.
        Shell shell;
        auto *dialog = new ErrorDialog(QStringLiteral("Sai mật khẩu"));
        showAppDialog(shell.tabPage, dialog, c.canDismiss);
        ASSERT_EQ(shell.root->routes().size(), 2u) << "opened on the outermost navigator";
        EXPECT_EQ(shell.tab->routes().size(), 1u);
        // The click at (5, 5) hits the barrier because the dialog keeps 16 from the window's
        // edges.
        QWidget *barrier = topView(shell.root);
        if (c.byEscape)
            zara::test::keyClick(dialog, Qt::Key_Escape); // reaches the barrier through the dialog
        else
            zara::test::click(barrier, QPoint(5, 5));
        EXPECT_EQ(shell.root->routes().size(), c.closes ? 1u : 2u)
            << "canDismiss=" << c.canDismiss << " escape=" << c.byEscape;
    }
}

TEST(ShowAppDialog, AClickOnTheDialogItselfDoesNotCloseIt)
{
    Shell shell;
    auto *dialog = new ErrorDialog(QStringLiteral("x"));
    showAppDialog(shell.tabPage, dialog);
    // Qt hands a mouse event that a widget ignores to its parent, so a click on a plain label can
    // travel upwards; it must not end up closing the dialog.
    zara::test::click(dialog->messageLabel());
    EXPECT_EQ(shell.root->routes().size(), 2u);
    EXPECT_GE(dialog->x(), 16) << "kept 16 from the window's edges";
    EXPECT_EQ(dialog->width(), 800 - 32) << "as wide as the window allows";
}

TEST(MyDialog, LoaderCoversOnlyTheNearestNavigatorAndIgnoresEscapeAndBarrier)
{
    Shell shell;
    Route *loader = MyDialog::showLoaderDialog(shell.tabPage);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(shell.tab->topRoute(), loader);
    EXPECT_EQ(shell.root->routes().size(), 1u);
    QWidget *barrier = loader->view();
    EXPECT_EQ(barrier->mapTo(&shell.window, QPoint(0, 0)), QPoint(100, 0))
        << "the rail outside the tab stays uncovered";

    // The point is in the barrier's own coordinates, so it is (103, 3) in the window: inside the
    // tab and close to its corner.
    zara::test::click(barrier, QPoint(3, 3));
    zara::test::keyClick(barrier, Qt::Key_Escape);
    EXPECT_EQ(shell.tab->topRoute(), loader);
    shell.tab->pop(); // its caller closes it, once
    EXPECT_EQ(shell.tab->routes().size(), 1u);
}

TEST(SuccessDialog, CancelOnlyClosesConfirmClosesFirstThenConfirmsOnce)
{
    for (const bool confirm : {false, true}) {
        Shell shell;
        int confirmed = 0;
        // Filled in by the callback, because a count taken after the click could not tell whether
        // closing or confirming came first.
        size_t routesAtConfirm = 0;
        auto *dialog = new SuccessDialog(new QLabel(QStringLiteral("Đã lưu")),
                                         QStringLiteral("Đóng"), QStringLiteral("Xem"), [&] {
                                             ++confirmed;
                                             routesAtConfirm = shell.root->routes().size();
                                         });
        showAppDialog(shell.tabPage, dialog);
        zara::test::click(confirm ? dialog->confirmButton() : dialog->cancelButton());
        EXPECT_EQ(shell.root->routes().size(), 1u);
        EXPECT_EQ(confirmed, confirm ? 1 : 0);
        // On cancel the callback never runs and the count keeps its starting 0, so the order is
        // checked for confirm only.
        if (confirm)
            EXPECT_EQ(routesAtConfirm, 1u) << "closed before onConfirm ran";
    }
}

TEST(DialogBodies, LongContentScrollsUnderAFixedTitleAndEmptyLoadingShowsOnlyTheSpinner)
{
    Shell shell;
    // Two hundred lines are far taller than the 600 high window, which forces the body to scroll.
    auto *tall = new QLabel(QString(QStringLiteral("dòng\n")).repeated(200));
    auto *body = new DialogBody(QStringLiteral("Không thành công"), tall);
    showAppDialog(shell.tabPage, body);
    zara::test::spin(1 + 20);
    // 568 at most, which leaves 16 free above and below.
    EXPECT_LE(body->height(), 600 - 32);
    EXPECT_GT(body->scrollArea()->verticalScrollBar()->maximum(), 0) << "content scrolls";
    EXPECT_TRUE(body->titleLabel()->isVisible());

    // Without a text no label is created at all, so messageLabel() is null and callers have to
    // check it before use.
    LoadingDialog empty;
    EXPECT_EQ(empty.messageLabel(), nullptr);
    EXPECT_TRUE(empty.findChildren<QLabel *>().isEmpty());
    LoadingDialog busy(QStringLiteral("Đang tải"));
    ASSERT_NE(busy.messageLabel(), nullptr);
    EXPECT_EQ(busy.messageLabel()->text(), QStringLiteral("Đang tải"));
}
