#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class Preferences;
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::campaigns {

// The campaign package's part of logout: its state machines made below scope go back to their
// start states, their stored entries are deleted, and so is the contact history's offline copy
// in preferences (when given).
class CampaignsLogout final
{
public:
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage,
                                       Preferences *preferences = nullptr);
};

} // namespace zara::campaigns
