#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace zara {

namespace orders {
class SearchOrderBloc;
}

// The purchase-history search of one customer as the other features open it (the call panel,
// the campaign customer view): SearchOrderScreen over search, pushed from the right on the
// navigator that holds context. Nothing without a navigator or a search state.
void pushPurchaseHistory(QWidget *context, const QString &phone, const QString &brand,
                         std::shared_ptr<orders::SearchOrderBloc> search, bool vietnamese);

} // namespace zara
