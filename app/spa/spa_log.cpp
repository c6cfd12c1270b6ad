#include "spa/spa_log.h"

#include <QRegularExpression>

namespace zara::spa {

Q_LOGGING_CATEGORY(spaLog, "zara.spa", QtInfoMsg)

QString maskPhonesForLog(QString text)
{
    // A run of six or more digits (optionally led by "+") is taken for a phone number.
    static const QRegularExpression phone(QStringLiteral("\\+?\\d{6,}"));
    QString out;
    qsizetype last = 0;
    auto it = phone.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        QString number = match.captured();
        for (qsizetype i = 0; i + 3 < number.size(); ++i)
            if (number[i].isDigit())
                number[i] = QLatin1Char('*');
        out += number;
        last = match.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

} // namespace zara::spa
