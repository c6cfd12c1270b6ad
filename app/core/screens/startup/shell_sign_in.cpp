/*
 * Gives the sign-in pages a small set of calls over the shell's state machines. Each method looks
 * up its bloc or repository in the scope when it is called, then adds an event, reads the state or
 * subscribes to it. The fetching methods return no result; the preloads' progress is learned
 * through listenPreloads and then preloads(). The scope is held as a plain pointer and must
 * outlive this object, and it has to provide what a method reads, since ProviderNotFound is not
 * caught here.
 */
#include "core/screens/startup/shell_sign_in.h"

#include "auth/remote/auth_repository.h"
#include "auth/screens/sign_in_preloads.h"
#include "core/display/language_bloc.h"
#include "core/display/splash_bloc.h"
#include "core/personal_dashboard/personal_dashboard_bloc.h"
#include "core/pickers/emote_bloc.h"
#include "core/preloads/dashboard_old_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "dashboard/home/home_startup.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/store/preferences.h"

namespace zara {

ShellSignIn::ShellSignIn(ProviderScope *scope)
    : m_scope(scope)
{
}

void ShellSignIn::fetchAfterSignIn()
{
    m_scope->read<PersonalDashboardBloc>()->add(FetchPersonalDashboard{});
    m_scope->read<DashboardOldBloc>()->add(FetchDashboardOld{});
    m_scope->read<PreloadsBloc>()->add(GetInformationEvent{});
    fetchEmotes();
}

void ShellSignIn::fetchEmotes()
{
    m_scope->read<EmoteBloc>()->add(FetchEmote{});
}

SignInPreloads ShellSignIn::preloads() const
{
    // The state is copied, so the failure pointer taken from it below stays valid even if the bloc
    // moves on. A state outside the three tested kinds leaves the stage at its default.
    const PreloadsState state = m_scope->read<PreloadsBloc>()->state();
    SignInPreloads preloads;
    preloads.sip = preloadsValues(state).sip;
    if (std::holds_alternative<SipAccountLoaded>(state)) {
        preloads.stage = SignInPreloads::Stage::sipAccountLoaded;
    } else if (std::holds_alternative<InformationLoaded>(state)) {
        preloads.stage = SignInPreloads::Stage::informationLoaded;
    } else if (const auto *failure = std::get_if<InformationError>(&state)) {
        preloads.stage = SignInPreloads::Stage::informationFailed;
        preloads.error = failure->error.error;
    }
    return preloads;
}

void ShellSignIn::listenPreloads(QObject *receiver, std::function<void()> changed)
{
    // The callback gets no state; the receiver calls preloads() for the new values.
    m_scope->read<PreloadsBloc>()->listen(receiver,
                                          [changed](const PreloadsState &) { changed(); });
}

void ShellSignIn::showNextSplashPicture()
{
    auto splash = m_scope->read<SplashBloc>();
    splash->add(GetSplashIndexEvent{});
    splash->add(SetSplashIndexEvent{});
}

void ShellSignIn::listenSplashPicture(QObject *receiver,
                                      std::function<void(std::optional<int>)> shown)
{
    m_scope->read<SplashBloc>()->listen(receiver, [shown](const SplashState &state) {
        if (std::holds_alternative<SplashInitial>(state)) {
            shown(std::nullopt);
            return;
        }
        // std::visit compiles this lambda for every alternative, so each type in SplashState needs
        // an index member, even SplashInitial, which has already returned above.
        shown(std::visit([](const auto &s) { return s.index; }, state));
    });
}

std::optional<QString> ShellSignIn::previousServerAddress() const
{
    return m_scope->read<AuthRepository>()->previousCacheUrl();
}

bool ShellSignIn::hasCachedSession() const
{
    auto repository = m_scope->read<AuthRepository>();
    // An address without a token, or the reverse, is no session. Only their presence is tested, so
    // an expired token still counts.
    return repository->cacheUrl() && repository->cacheAccessToken();
}

LanguageType ShellSignIn::language() const
{
    return languageOf(m_scope->read<LanguageBloc>()->state()).type;
}

void ShellSignIn::setLanguage(LanguageType language)
{
    m_scope->read<LanguageBloc>()->add(SetLanguageEvent{language});
    // The person's own pick holds after signing in, over the account's locale.
    const QString chosen =
        language == LanguageType::en ? QStringLiteral("en") : QStringLiteral("vi");
    // The bloc has its event already; the saving runs as a separate task so that this call need
    // not wait for it. LanguageType::en is stored as "en", any other value as "vi".
    spawn(
        [chosen]() -> QCoro::Task<> {
            auto saving = Preferences::instance().setString(
                QString::fromLatin1(dashboard::HomeStartup::chosenLanguageKey), chosen);
            co_await saving;
        },
        QStringLiteral("language choice"));
}

void ShellSignIn::listenLanguage(QObject *receiver, std::function<void()> changed)
{
    m_scope->read<LanguageBloc>()->listen(receiver,
                                          [changed](const LanguageState &) { changed(); });
}

} // namespace zara
