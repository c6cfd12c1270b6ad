/*
 * Answers both events with the same empty state; as two such states compare unequal, a repeated
 * event still counts as a change.
 */
#include "core/display/size_height_bloc.h"

namespace zara {

SizeHeightBloc::SizeHeightBloc(QObject *parent)
    : Bloc(SizeHeightState{}, parent)
{
    on<ShowSizeHeightEvent>([this](ShowSizeHeightEvent) -> QCoro::Task<> {
        emit(SizeHeightState{});
        co_return;
    });
    on<HideSizeHeightEvent>([this](HideSizeHeightEvent) -> QCoro::Task<> {
        emit(SizeHeightState{});
        co_return;
    });
}

} // namespace zara
