/*
 * Cuts a text into plain and bold runs by matching one strong pair after another from a moving
 * offset.
 */
#include "chatting/social_chat_detail/strong_text.h"

#include <QRegularExpression>

namespace zara::chatting {

QList<StrongTextPart> buildStrongText(const QString &text)
{
    // Without the dot option, a match could start only after a line break, and the text before
    // that break would be lost.
    static const QRegularExpression pattern(QStringLiteral("(.*?)<strong>(.*?)</strong>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QList<StrongTextPart> parts;
    qsizetype from = 0;
    while (true) {
        const auto match = pattern.match(text, from);
        if (!match.hasMatch()) {
            if (from < text.size())
                parts.append({text.mid(from), false});
            break;
        }
        if (!match.captured(1).isEmpty())
            parts.append({match.captured(1), false});
        parts.append({match.captured(2), true});
        from = match.capturedEnd(0);
    }
    return parts;
}

} // namespace zara::chatting
