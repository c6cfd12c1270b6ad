#pragma once

#include "programmes/contracts/contract.h"
#include "programmes/screens/programme_list.h"
#include "programmes/screens/programme_screens_deps.h"

namespace zara::programmes {

// The contract list, "Hợp đồng" / "Contract": the contracts of ContractBloc page by page, with a
// keyword search. A card opens the customer's detail page, a person's staff profile and, for an
// http or https link, a file in the desktop's browser; any other link opens nothing.
class ContractList final : public ProgrammeList<Contract>
{
public:
    explicit ContractList(const ProgrammeScreensDeps &deps, QWidget *parent = nullptr);

    // Hands an http or https file link to the application's URL launcher; anything else is
    // refused (a debug line). Answers whether it was handed on.
    static bool openFile(const QString &file);

protected:
    QWidget *makeCard(const Contract &contract, const RelativeUnit &sy,
                      const RelativeUnit &sx) override;
    QWidget *makeShimmer(const RelativeUnit &sy, const RelativeUnit &sx) override;

private:
    void openCustomer(qint64 customerId, const QString &customerName);

    ProgrammeScreensDeps m_deps;
};

} // namespace zara::programmes
