#pragma once

#include <QHash>
#include <QString>

namespace zara {

// One UTF-16 code unit to its replacement text (Vietnamese tone marks, accents, ligatures, circled
// and full-width forms); built once, on first use.
const QHash<char16_t, QString> &diacriticsMap();

// Every code unit outside U+0000..U+007E replaced by its base text ("Nguyễn Văn Đức" gives
// "Nguyen Van Duc", "Æ" gives "AE"); units the table does not know stay.
QString foldDiacritics(const QString &text);

} // namespace zara
