#pragma once

class QObject;

namespace zara {

class AuthRepository;
class ProviderScope;

// What the signed-out user leaves behind on this computer: the SIP account, ticket presets and
// call setting of the preloads, the real-time configuration of the summary dashboard (both in
// memory and in the persisted state), and the configuration of a live real-time connection.
// Clearing them means the next user never connects with the previous user's credentials. State
// machines not yet made are made first, so that their stored copies are dropped as well.
void clearSignedOutUserData(ProviderScope &blocs);

// Clears after every completed logout, for as long as `owner` lives.
void clearSignedOutUserDataOnLogout(AuthRepository &repository, ProviderScope &blocs,
                                    QObject *owner);

} // namespace zara
