/*
 * Funnels both steps and the reset through store(), which writes the preference before emitting;
 * loading only reads and emits. Steps count from the current state, not from the preference, so
 * LoadFontSize belongs first: with 20 stored but not loaded, an increase writes 17.
 */
#include "core/display/font_size_bloc.h"

#include "platform/store/preferences.h"

#include <QDebug>

namespace zara {

FontSizeBloc::FontSizeBloc(Preferences &preferences, QObject *parent)
    : Bloc(FontSizeState{}, parent)
    , m_preferences(preferences)
{
    on<LoadFontSize>([this](LoadFontSize) -> QCoro::Task<> {
        emit(FontSizeState{m_preferences.getDouble(fontSizeKey).value_or(defaultFontSize)});
        co_return;
    });
    on<IncreaseFontSize>(
        [this](IncreaseFontSize) -> QCoro::Task<> { co_await store(state().fontSize + 1); });
    on<DecreaseFontSize>(
        [this](DecreaseFontSize) -> QCoro::Task<> { co_await store(state().fontSize - 1); });
    on<ResetFontSize>([this](ResetFontSize) -> QCoro::Task<> { co_await store(defaultFontSize); });
}

QCoro::Task<> FontSizeBloc::store(double size)
{
    if (!co_await m_preferences.setDouble(fontSizeKey, size)) {
        // The state is untouched, so listeners hear nothing and the next step starts from the old
        // size.
        qWarning().noquote() << "[FontSizeBloc] font size not saved; keeping" << state().fontSize;
        co_return;
    }
    emit(FontSizeState{size});
}

} // namespace zara
