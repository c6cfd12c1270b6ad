#pragma once

#include "core/display/splash_event.h"
#include "core/display/splash_state.h"
#include "platform/bloc.h"

#include <memory>
#include <variant>

namespace zara {

class SplashApi;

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
