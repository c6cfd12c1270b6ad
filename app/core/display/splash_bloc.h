#pragma once

#include "platform/bloc.h"

#include <memory>
#include <variant>

namespace zara {

class SplashApi;

struct GetSplashIndexEvent
{
};
struct SetSplashIndexEvent
{
};
using SplashEvent = std::variant<GetSplashIndexEvent, SetSplashIndexEvent>;

struct SplashInitial
{
    int index = 0;
    friend bool operator==(const SplashInitial &, const SplashInitial &) = default;
};
struct SplashLoading
{
    int index = 0;
    friend bool operator==(const SplashLoading &, const SplashLoading &) = default;
};
struct SplashLoaded
{
    int index = 0;
    friend bool operator==(const SplashLoaded &, const SplashLoaded &) = default;
};
struct SplashError
{
    int index = 0;
    friend bool operator==(const SplashError &, const SplashError &) = default;
};
using SplashState = std::variant<SplashInitial, SplashLoading, SplashLoaded, SplashError>;

// Which splash picture the start screen shows. The splash screen sends GetSplashIndexEvent (show
// the picture stored by the previous start) and then SetSplashIndexEvent (store the next one for
// the following start), so successive starts cycle through the pictures.
class SplashBloc final : public Bloc<SplashEvent, SplashState>
{
public:
    // The number of splash pictures of the UI kit's list: the modulus of the stored index.
    static constexpr int pictureCount = 4;

    explicit SplashBloc(std::shared_ptr<SplashApi> api, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("SplashBloc"); }

private:
    std::shared_ptr<SplashApi> m_api;
};

} // namespace zara
