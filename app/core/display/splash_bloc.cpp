/*
 * Reads the stored index to show a picture, and separately advances it for the next start. The two
 * handlers share only the stored value, so the get event must be handled before the set event.
 */
#include "core/display/splash_bloc.h"

#include "core/display/splash_api.h"
#include "platform/guarded_zone.h"

#include <QDebug>

namespace zara {

namespace {

// Takes the pointer by value so the coroutine keeps the api alive if the bloc goes first. It
// catches everything because nobody awaits the result.
QCoro::Task<> saveInBackground(std::shared_ptr<SplashApi> api, int index)
{
    try {
        co_await api->saveSplashIndex(index);
    } catch (...) {
        qDebug() << "Save splash index error";
    }
}

} // namespace

SplashBloc::SplashBloc(std::shared_ptr<SplashApi> api, QObject *parent)
    : Bloc(SplashInitial{}, parent)
    , m_api(std::move(api))
{
    on<GetSplashIndexEvent>([this](GetSplashIndexEvent) -> QCoro::Task<> {
        emit(SplashLoading{0});
        try {
            emit(SplashLoaded{m_api->getSplashIndex()});
        } catch (...) {
            emit(SplashError{0});
        }
        co_return;
    });
    on<SetSplashIndexEvent>([this](SetSplashIndexEvent) -> QCoro::Task<> {
        int next = 0;
        try {
            const std::int64_t stored = m_api->getSplashIndex();
            // Wraps into 0 to 3 even for a negative value: 3 gives 0, and -6 gives -5, remainder
            // -1, then 3. The 64-bit type keeps the + 1 from overflowing.
            next = int(((stored + 1) % pictureCount + pictureCount) % pictureCount);
        } catch (...) {
            qDebug() << "Save splash index error";
            co_return;
        }
        // Not waited for: the next start reads it.
        saveInBackground(m_api, next);
        co_return;
    });
}

} // namespace zara
