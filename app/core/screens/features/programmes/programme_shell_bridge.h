#pragma once

#include "programmes/programme_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the gift screens. A phone is looked up with the campaign package's shared
// in-memory phone-stock look-up in scope; the organisation is the signed-in user's; online is
// what the connectivity checker says.
class ProgrammeShellBridge final : public programmes::ProgrammeShell
{
public:
    explicit ProgrammeShellBridge(ProviderScope &scope);

    QCoro::Task<std::optional<programmes::LookedUpCustomer>>
    customerByPhone(QString phone) override;
    std::optional<qint64> organizationId() const override;
    QCoro::Task<bool> isOnline() override;

private:
    ProviderScope &m_scope;
};

} // namespace zara
