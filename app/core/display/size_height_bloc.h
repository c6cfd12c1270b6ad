#pragma once

#include "platform/bloc.h"

#include <variant>

namespace zara {

struct ShowSizeHeightEvent
{
};
struct HideSizeHeightEvent
{
};
using SizeHeightEvent = std::variant<ShowSizeHeightEvent, HideSizeHeightEvent>;

// A state without content and without value equality: each one is a new signal.
struct SizeHeightState
{
    friend bool operator==(const SizeHeightState &, const SizeHeightState &) { return false; }
};

// The show or hide signal that navigation sends when a tab leaves or returns to its root page.
// Each event emits a new state; nothing is remembered.
class SizeHeightBloc final : public Bloc<SizeHeightEvent, SizeHeightState>
{
public:
    explicit SizeHeightBloc(QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("SizeHeightBloc"); }
};

} // namespace zara
