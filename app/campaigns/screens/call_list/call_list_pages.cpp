/*
 * Builds the pages that a call list row opens and pushes them so that a closing page can refresh
 * the list. The page builders cut the shared CampaignScreensDeps down to what one page takes, and
 * answer with a placeholder widget when a required part is missing. A built page can go straight
 * into pushAndReload, which takes it over and waits for the campaign id it closes with. The
 * processing dialog and the social chat look-up stand apart from that path.
 */
#include "campaigns/screens/call_list/call_list_pages.h"

#include "auth/bloc/authentication_bloc.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/campaign_shell.h"
#include "campaigns/screens/call_result/note_history_contact.h"
#include "campaigns/screens/customer_view/customer_view.h"
#include "platform/guarded_zone.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/shared_screens_style.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/sizing/static_relative_builder.h"

namespace zara::campaigns {

namespace {

// A campaign id that a closing page answered, or none.
std::optional<qint64> campaignIdOf(const QVariant &value)
{
    // Only integer variants count: a bool, a double or a numeric string gives none, and so does
    // the invalid QVariant of a page closed without an answer. Zero is an integer too, so it
    // counts as an id.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

} // namespace

QPointer<Route> openProcessingDialog(QWidget *context, const QString &text)
{
    // The dialog has to be shown before topRoute() is read below, because the route returned is
    // simply the top one at that moment.
    showAppDialog(context, new LoadingDialog(text), false);
    Navigator *root = Navigator::rootOf(context);
    // The QPointer turns null once the route is destroyed, so a caller can hold it across a long
    // wait.
    return root ? QPointer<Route>(root->topRoute()) : QPointer<Route>();
}

void pushAndReload(QWidget *from, QWidget *page, std::shared_ptr<CustomerListBloc> list)
{
    Navigator *navigator = from ? Navigator::of(from) : nullptr;
    if (!navigator) {
        // Without a navigator nothing takes the page over, so it is deleted here; either way the
        // caller gives up ownership with the call.
        delete page;
        return;
    }
    auto pushing = navigator->push(new PageRoute(page));
    // The context is the navigator and not from: the row that started the push may be deleted
    // while the page is open, and the reload still has to run. The captured list pointer keeps the
    // bloc alive until then.
    QCoro::connect(std::move(pushing), navigator, [list](const QVariant &value) {
        const std::optional<qint64> campaign = campaignIdOf(value);
        if (campaign && list)
            list->add(FetchCustomerList{*campaign, 0});
    });
}

namespace {

// The contact notes' dependencies out of the campaign screens', or none when a part is missing.
std::optional<NoteHistoryContactDeps> notesDepsOf(const CampaignScreensDeps &deps)
{
    // Only these four parts are required. The call ids, connectivity and files are passed on
    // unchecked, so a missing one does not block the page.
    if (!deps.detail || !deps.history || !deps.callActions || !deps.callResults)
        return std::nullopt;
    NoteHistoryContactDeps notes;
    notes.result.calls = deps.callResults;
    notes.result.callIds = deps.callIds;
    notes.result.connectivity = deps.connectivity;
    notes.result.files = deps.files;
    notes.result.vietnamese = deps.vietnamese;
    notes.detail = deps.detail;
    notes.history = deps.history;
    notes.callActions = deps.callActions;
    return notes;
}

QWidget *callListPlaceholder(const QString &name)
{
    return new FeaturePlaceholder(name, shared_screens_style::sectionPlaceholderHeight);
}

} // namespace

QWidget *contactNotesPage(const CampaignScreensDeps &deps, qint64 idCampaignPhonestock,
                          qint64 campaignId, int tab, QWidget *context)
{
    std::optional<NoteHistoryContactDeps> notes = notesDepsOf(deps);
    if (!notes)
        return callListPlaceholder(QStringLiteral("NoteHistoryContact"));
    StaticRelativeBuilder units(context);
    return new NoteHistoryContact(std::move(*notes), idCampaignPhonestock, campaignId, tab,
                                  units.sxFunction(), units.syFunction());
}

QWidget *customerViewPage(const CampaignScreensDeps &deps, const CustomerDataList &row,
                          qint64 campaignId, QWidget *context)
{
    std::optional<NoteHistoryContactDeps> notes = notesDepsOf(deps);
    if (!notes)
        return callListPlaceholder(QStringLiteral("CustomerView"));
    CustomerViewDeps view;
    view.notes = std::move(*notes);
    view.actions = deps.actions;
    view.shell = deps.shell;
    const std::shared_ptr<AuthenticationBloc> signedIn = deps.authentication;
    // Both functions read the bloc's state when they are called, not now, so an open view follows
    // a later change of the sign-in. Without a bloc they answer with default-constructed values.
    view.permissions = [signedIn] {
        return signedIn ? permissionsCheckerOf(signedIn->state()) : PermissionsChecker{};
    };
    view.masking = [signedIn] {
        return signedIn ? informationOf(signedIn->state()).hidePhoneNumber
                        : HidePhoneNumberOptions{};
    };
    StaticRelativeBuilder units(context);
    return new CustomerView(std::move(view), row, campaignId, row.id_campaign_phonestock,
                            units.sxFunction(), units.syFunction());
}

void openSocialConversation(const CampaignScreensDeps &deps, qint64 socialId, qint64 socialType)
{
    const std::shared_ptr<CampaignShell> shell = deps.shell;
    if (!shell)
        return;
    // The lambda captures the shell and two numbers by value, so the look-up does not depend on
    // the widget that was tapped.
    spawn(
        [shell, socialId, socialType]() -> QCoro::Task<> {
            auto finding = shell->findConversation(socialId, socialType);
            const std::optional<qint64> conversation = co_await finding;
            // The chat pages open it on the chat tab; nothing is shown when there is none.
            if (conversation)
                shell->openSocialChat(*conversation, true);
        },
        QStringLiteral("call list conversation"));
}

} // namespace zara::campaigns
