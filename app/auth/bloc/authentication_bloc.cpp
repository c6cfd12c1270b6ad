/*
 * Turns sign-in events into repository calls and their outcomes into states. Apart from the reset,
 * a handler emits a loading state, awaits the repository and then emits a result or an error
 * state. The user is held in the state itself, so handlers read state() again after an await, when
 * another event may have changed it. toJson and fromJson carry that user over a restart.
 */
#include "auth/bloc/authentication_bloc.h"

#include "auth/remote/auth_repository.h"
#include "auth/remote/server_address.h"
#include "platform/guarded_zone.h"
#include "platform/secure/secret_protector.h"

namespace zara {

namespace {

constexpr const char *kInformation = "information";
constexpr const char *kSecretKeys[] = {"password", "access_token"};

// Used where there is no exception worth passing on, such as an answer without data, so that the
// error state still holds a non-null failure.
std::exception_ptr plainFailure()
{
    return std::make_exception_ptr(std::exception());
}

// The provisioned domain as the server address: without a leading "https://" and one trailing
// "/". Throws unless the rest is a plain host with an optional port.
QString serverAddressOf(QString domain)
{
    // The match is case-sensitive, and another scheme is left in place for the check below. For
    // example, host:8443 with this prefix and a trailing slash loses 8 characters in front and 1
    // at the end.
    if (domain.startsWith(QLatin1String("https://")))
        domain.remove(0, 8);
    if (domain.endsWith(QLatin1Char('/')))
        domain.chop(1);
    if (!isPlainHostAndPort(domain))
        throw std::invalid_argument("The provisioned domain is not a plain host name");
    return domain;
}

} // namespace

AuthenticationBloc::AuthenticationBloc(std::shared_ptr<AuthRepository> repository,
                                       SecretProtector &protector,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), AuthenticationInitial{}, parent)
    , m_repository(std::move(repository))
    , m_protector(protector)
{
    on<LoginEvent>([this](LoginEvent e) { return onLogin(std::move(e)); }, EventMode::Droppable);
    on<RefreshUserEvent>([this](RefreshUserEvent e) { return onRefreshUser(e); });
    on<ResetAuthenticationEvent>([this](ResetAuthenticationEvent e) { return onReset(e); });
    on<LogoutEvent>([this](LogoutEvent e) { return onLogout(e); });
    on<ProvisionByCodeEvent>(
        [this](ProvisionByCodeEvent e) { return onProvisionByCode(std::move(e)); });
    on<ProvisionByUrlEvent>(
        [this](ProvisionByUrlEvent e) { return onProvisionByUrl(std::move(e)); });
    // Called here and not by the base constructor, during which virtual calls cannot reach this
    // class's fromJson and m_protector is not yet bound.
    hydrate();
}

AuthenticationBloc::~AuthenticationBloc() = default;

Authentication AuthenticationBloc::currentWithoutSecrets() const
{
    // Works on a copy, so the state keeps its secrets until the caller emits the result.
    Authentication user = informationOf(state());
    user.password.clear();
    user.accessToken.clear();
    return user;
}

QCoro::Task<> AuthenticationBloc::onLogin(LoginEvent event)
{
    emitCurrent<AuthenticationLoading>();
    std::exception_ptr failure;
    try {
        Authentication user =
            co_await m_repository->login(event.username, event.password, event.url);
        // Built before the user is moved into the state, since its permissions cannot be relied on
        // after the move.
        const PermissionsChecker checker = PermissionsChecker::fromPermissions(user.permissions);
        emit(AuthenticationLoaded{std::move(user), checker, event.authenticationType});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Other failures go through emitCurrent and keep the whole user; this one keeps the earlier
    // user's details and permissions but empties the password and the token.
    emit(AuthenticationError{currentWithoutSecrets(), permissionsCheckerOf(state()), failure});
}

QCoro::Task<> AuthenticationBloc::onRefreshUser(RefreshUserEvent)
{
    emitCurrent<UserLoading>();
    std::exception_ptr failure;
    try {
        const Authentication answer = co_await m_repository->getUserInfo();
        // The answer is laid over the current user: six fields are replaced, and the rest, the
        // password and the access token among them, keep their values. Copying the state after the
        // await, not before it, keeps a change made during the request from being overwritten.
        Authentication user = informationOf(state());
        user.username = answer.username;
        user.fullName = answer.fullName;
        user.email = answer.email;
        user.avatar = answer.avatar;
        user.permissions = answer.permissions;
        user.processUnits = answer.processUnits;
        // Braced initializers run from left to right, so user is already moved when the checker is
        // built; the permissions are therefore taken from answer.
        emit(UserLoaded{std::move(user), PermissionsChecker::fromPermissions(answer.permissions)});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitCurrent<UserError>(failure);
}

QCoro::Task<> AuthenticationBloc::onReset(ResetAuthenticationEvent)
{
    try {
        co_await m_repository->reset();
    } catch (...) {
        // A failed reset is only reported, and the state below loses its secrets either way.
        GuardedZone::report(std::current_exception(), typeName());
    }
    emit(AuthenticationInitial{currentWithoutSecrets(), permissionsCheckerOf(state())});
}

QCoro::Task<> AuthenticationBloc::onLogout(LogoutEvent)
{
    emitCurrent<LoggingOut>();
    std::exception_ptr failure;
    try {
        co_await m_repository->logout();
        // The default state has an empty user and is persisted like the others, so it also
        // replaces the stored user. After a failure the user stays in the state with password and
        // token, and logout can be tried again.
        emit(AuthenticationInitial{});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitCurrent<LogOutError>(failure);
}

QCoro::Task<> AuthenticationBloc::onProvisionByCode(ProvisionByCodeEvent event)
{
    emitCurrent<ProvisionByCodeLoading>();
    std::exception_ptr failure;
    try {
        const DataResponse<QString> answer = co_await m_repository->provisionByCode(event.code);
        // An answer that arrives without a link is an error too, though nothing was thrown.
        if (answer.data)
            emitCurrent<ProvisionByCodeLoaded>(*answer.data);
        else
            emitCurrent<ProvisionByCodeError>(plainFailure());
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emitCurrent<ProvisionByCodeError>(failure);
}

QCoro::Task<> AuthenticationBloc::onProvisionByUrl(ProvisionByUrlEvent event)
{
    emitCurrent<ProvisionByUrlLoading>();
    std::optional<Authentication> provisioned;
    try {
        provisioned = co_await m_repository->provisionedAccount(event.link);
    } catch (...) {
        emitCurrent<ProvisionByUrlError>(std::current_exception());
        co_return;
    }
    if (!provisioned) {
        emitCurrent<ProvisionByUrlError>(plainFailure());
        co_return;
    }
    Authentication account = std::move(*provisioned);
    // The domain is checked before either success state is emitted, so a bad one ends in the error
    // state with nothing of the account shown. An empty domain is no error: server stays unset and
    // GetDomainLoaded is skipped.
    std::optional<QString> server;
    try {
        if (!account.provisionDomain.isEmpty())
            server = serverAddressOf(account.provisionDomain);
    } catch (...) {
        emitCurrent<ProvisionByUrlError>(plainFailure());
        co_return;
    }
    // The domain only fills the login form: the session takes it as its server address when
    // the person logs in with the provisioned account, never before.
    if (server)
        emitCurrent<GetDomainLoaded>(*server);
    // Comes after GetDomainLoaded, whose information is still the previous user; from here on the
    // state's user is the provisioned account.
    emit(ProvisionByUrlLoaded{std::move(account), permissionsCheckerOf(state())});
}

std::optional<nlohmann::json> AuthenticationBloc::toJson(const AuthenticationState &state) const
{
    // Only the user is written, not the kind of state, its error or its checker. An entry stored
    // in UserError is therefore restored as AuthenticationLoaded.
    return nlohmann::json{{kInformation, zara::toJson(informationOf(state))}};
}

std::optional<AuthenticationState> AuthenticationBloc::fromJson(const nlohmann::json &json) const
{
    // The order matters: operator[] on a const json needs an existing key, so contains() has to be
    // asked first.
    if (!json.is_object() || !json.contains(kInformation) || !json[kInformation].is_object())
        return std::nullopt;
    // A copy, because the fields are revealed in place and json is const.
    nlohmann::json information = json[kInformation];
    // Entries of earlier versions carry these fields sealed once more.
    for (const char *key : kSecretKeys)
        m_protector.revealField(information, key);
    Authentication user = zara::fromJson<Authentication>(information);
    // The checker is not stored, so it is rebuilt from the permissions, again before user is
    // moved.
    PermissionsChecker checker = PermissionsChecker::fromPermissions(user.permissions);
    return AuthenticationLoaded{std::move(user), std::move(checker), std::nullopt};
}

} // namespace zara
