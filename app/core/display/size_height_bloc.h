#pragma once

#include "core/display/size_height_event.h"
#include "core/display/size_height_state.h"
#include "platform/bloc.h"

#include <variant>

namespace zara {

// The show or hide signal that navigation sends when a tab leaves or returns to its root page.
// Each event emits a new state; nothing is remembered.
class SizeHeightBloc final : public Bloc<SizeHeightEvent, SizeHeightState>
{
public:
    explicit SizeHeightBloc(QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("SizeHeightBloc"); }
};

} // namespace zara
