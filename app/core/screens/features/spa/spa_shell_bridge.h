#pragma once

#include "spa/spa_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the spa screens. A store's agents load into the campaign package's
// UserStoreBloc in scope, a phone is looked up with its shared phone-stock look-up, calls go
// through the outgoing-call procedure, the masking rule is the signed-in user's.
class SpaShellBridge final : public spa::SpaShell
{
public:
    explicit SpaShellBridge(ProviderScope &scope);

    void loadStoreStaff(qint64 storeId) override;
    QCoro::Task<std::optional<QString>> customerNameByPhone(QString phone) override;
    void placeCall(QWidget *context, const QString &number, const QString &name) override;
    HidePhoneNumberOptions phoneMasking() const override;

private:
    ProviderScope &m_scope;
};

} // namespace zara
