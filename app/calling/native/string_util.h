#pragma once

#include <QString>

namespace zara::calling {

// Reads the SIP contact texts that the native VoIP SDK reports (logic layer).
class StringUtil final
{
public:
    // The number of a contact: trimmed; what lies between the first ":" and the first "@" when
    // the ":" comes before that "@"; then without "(", ")", " ", "-", "+" and ",".
    static QString minifySipContact(const QString &contact);
    // The display name: the text between the first and the last double quote ("" without two).
    static QString getNameSipContact(const QString &contact);
};

} // namespace zara::calling
