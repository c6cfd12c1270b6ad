#pragma once

#include <QString>
#include <QtGlobal>

namespace zara::chatting {

// The chat screens' edition of the phone-masking rules (the calling and dashboard screens keep
// their own). Both clamp every index to the text, so no rule and no number fails.
struct ChatPhoneMask final
{
    // The conversation view's rule: the first `prefix` characters, asterisks, then the last
    // |suffix| characters; a number too short for both kept parts becomes asterisks throughout
    // ("0123456789", 3, 3 gives "012****789").
    static QString maskString(const QString &text, qint64 prefix, qint64 suffix);

    // The customer-link rows' rule: the first `prefix` characters, always "****", then the
    // characters from position length + `suffix` to the end (0 keeps no tail, -n the last n);
    // a positive suffix keeps its magnitude as well.
    static QString getHiddenPhone(const QString &phone, qint64 prefix, qint64 suffix);
};

} // namespace zara::chatting
