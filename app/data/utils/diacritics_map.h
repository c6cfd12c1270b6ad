#pragma once

#include <QHash>
#include <QString>

namespace zara {

// One UTF-16 code unit to its replacement text (Vietnamese tone marks, accents, ligatures, circled
// and full-width forms); built once, on first use.
const QHash<char16_t, QString> &diacriticsMap();

} // namespace zara
