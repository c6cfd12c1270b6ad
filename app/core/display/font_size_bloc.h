#pragma once

#include "core/display/font_size_event.h"
#include "core/display/font_size_state.h"
#include "platform/bloc.h"

#include <variant>

namespace zara {

class Preferences;

// Carries the interface text size, kept in the preference "font_size" (not as persisted state:
// each run starts at 16 until LoadFontSize is handled). Steps are exactly 1 with no bounds; the
// caller keeps the range. A size is emitted only after its preference write succeeded.
class FontSizeBloc final : public Bloc<FontSizeEvent, FontSizeState>
{
public:
    static constexpr const char *fontSizeKey = "font_size";
    static constexpr double defaultFontSize = 16;

    explicit FontSizeBloc(Preferences &preferences, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("FontSizeBloc"); }

private:
    QCoro::Task<> store(double size);

    Preferences &m_preferences;
};

} // namespace zara
