/*
 * Supplies the generic programme list with contract cards, and carries out what a tap on a card
 * asks for. makeCard() wires three actions into each card: the customer's page is pushed on the
 * navigator, a person goes to the handler in the deps, and a file link goes through the checks of
 * openFile(). The deps are kept whole because cards are made after construction and need the
 * language and that handler.
 */
#include "programmes/screens/contract_list.h"

#include "platform/widgets/url_launcher.h"
#include "programmes/contracts/contract_bloc.h"
#include "programmes/localization/programme_texts.h"
#include "programmes/programmes_log.h"
#include "programmes/screens/contract_info_card.h"
#include "programmes/screens/programmes_style.h"
#include "shared_screens/feature_screens.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"

#include <QPointer>
#include <QUrl>

namespace zara::programmes {

namespace {

ProgrammeList<Contract>::Looks contractLooks(bool vietnamese)
{
    const ProgrammeTexts &texts = ProgrammeTexts::of(vietnamese);
    ProgrammeList<Contract>::Looks looks;
    looks.objectName = QStringLiteral("ContractList");
    looks.title = texts.text(ProgrammeText::contract);
    looks.searchHint = texts.text(ProgrammeText::searchKeywords);
    looks.emptyWithKeyword = texts.text(ProgrammeText::checkContractOrCreate);
    looks.emptyWithoutKeyword = texts.text(ProgrammeText::createContract);
    looks.reload = texts.text(ProgrammeText::reload);
    looks.cardEstimate = ProgrammeListStyle::contractEstimate;
    return looks;
}

} // namespace

ContractList::ContractList(const ProgrammeScreensDeps &deps, QWidget *parent)
    : ProgrammeList<Contract>(deps.contracts, contractLooks(deps.vietnamese), parent)
    , m_deps(deps)
{
}

bool ContractList::openFile(const QString &file)
{
    // Strict parsing makes a malformed link invalid instead of repairing it. Surrounding spaces
    // are removed first, so they alone do not cause a refusal.
    const QUrl url(file.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        // Logs the scheme only, not the link. A bare path has no scheme and ends up here too.
        qCDebug(programmesLog) << "[Contract] file link refused, scheme:" << scheme;
        return false;
    }
    return UrlLauncher::global().open(url);
}

QWidget *ContractList::makeCard(const Contract &contract, const RelativeUnit &sy,
                                const RelativeUnit &sx)
{
    // The actions are copied into the card's handlers. The guarded pointer turns null when the
    // list is destroyed, so a late tap does nothing instead of reaching a dead object.
    QPointer<ContractList> self(this);
    ContractInfoCard::Actions actions;
    actions.openCustomer = [self](qint64 id, const QString &name) {
        if (self)
            self->openCustomer(id, name);
    };
    actions.viewUser = [self](const User &person) {
        if (self && self->m_deps.viewUserDetail)
            self->m_deps.viewUserDetail(self, person);
    };
    // Needs no guard, because openFile() is static. Its answer is dropped, so a refused link gives
    // the person no message.
    actions.openFile = [](const QString &file) { openFile(file); };
    const double gap = ProgrammeListStyle::cardGap;
    return new ContractInfoCard(contract, sy, sx, QMarginsF(0, gap, 0, gap), m_deps.vietnamese,
                                std::move(actions), this);
}

QWidget *ContractList::makeShimmer(const RelativeUnit &sy, const RelativeUnit &sx)
{
    return new ContractShimmer(sy, sx);
}

void ContractList::openCustomer(qint64 customerId, const QString &customerName)
{
    Navigator *navigator = Navigator::of(this);
    // Leaves before the page is created, so no widget without an owner is left behind.
    if (!navigator)
        return;
    FeatureScreenArgs args;
    // The page name and these keys are plain strings that the compiler cannot check, so they must
    // match what the customer page expects.
    args.values.insert(QStringLiteral("customer_id"), customerId);
    args.values.insert(QStringLiteral("customer_name"), customerName);
    QWidget *detail = FeatureScreens::create(QStringLiteral("CustomerDetail"), args);
    auto pushing = navigator->push(new PageTransition(detail, PageTransitionType::slideToLeft));
    Q_UNUSED(pushing);
}

} // namespace zara::programmes
