// Fuzzy search of the pick lists: 5,000 options (Vietnamese names and numeric ids, two keys of
// weight 0.5), searched once per keystroke while a keyword is typed. Prints the time of each
// keystroke in milliseconds; the target is under 20 ms.
#include "platform/search/fuzzy_search.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zara;

int main()
{
    const QStringList family = {QStringLiteral("Nguyễn"), QStringLiteral("Trần"),
                                QStringLiteral("Lê"),     QStringLiteral("Phạm"),
                                QStringLiteral("Hoàng"),  QStringLiteral("Huỳnh"),
                                QStringLiteral("Võ"),     QStringLiteral("Đặng")};
    const QStringList middle = {QStringLiteral("Văn"), QStringLiteral("Thị"), QStringLiteral("Hữu"),
                                QStringLiteral("Minh"), QStringLiteral("Ngọc")};
    const QStringList given = {
        QStringLiteral("An"),   QStringLiteral("Bình"),   QStringLiteral("Cường"),
        QStringLiteral("Dũng"), QStringLiteral("Đức"),    QStringLiteral("Hạnh"),
        QStringLiteral("Lan"),  QStringLiteral("Phương"), QStringLiteral("Quỳnh"),
        QStringLiteral("Thảo"), QStringLiteral("Trung")};
    constexpr int kCount = 5000;
    std::vector<QString> names;
    std::vector<QString> ids;
    // The family name changes every entry, the middle name every 8 and the given name every 40, so
    // i = 100 is "Hoàng Hữu Cường - Chi nhánh 37". The three parts repeat after 440 entries, but
    // the branch number runs modulo 63, which keeps all 5,000 names distinct.
    for (int i = 0; i < kCount; ++i) {
        names.push_back(family[i % family.size()] + QLatin1Char(' ') +
                        middle[(i / 8) % middle.size()] + QLatin1Char(' ') +
                        given[(i / 40) % given.size()] + QStringLiteral(" - Chi nhánh ") +
                        QString::number(i % 63));
        // Ids run from 100000 to 134993, so all have six digits.
        ids.push_back(QString::number(100000 + i * 7));
    }

    // The order of the keys matters: the callback below answers the name for key 0 and the id for
    // any other.
    FuzzySearch search({{QStringLiteral("name"), 0.5}, {QStringLiteral("id"), 0.5}});
    QElapsedTimer timer;
    timer.start();
    search.setCollection(kCount, [&](int i, int key) {
        return key == 0 ? names[std::size_t(i)] : ids[std::size_t(i)];
    });
    std::printf("index %d options: %.2f ms\n", kCount, timer.nsecsElapsed() / 1e6);

    double worst = 0;
    for (const QString typed :
         {QStringLiteral("nguyen van dung"), QStringLiteral("Đức"), QStringLiteral("1000"),
          QStringLiteral("tran thi quynh chi nhanh 12")}) {
        // Searches each prefix as if typed: "1000" runs as "1", "10", "100" and "1000".
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            const QString keyword = typed.left(n);
            // Restarted once the keyword is built and read before printing, so only the search is
            // timed.
            timer.restart();
            const auto hits = search.search(keyword);
            const double ms = timer.nsecsElapsed() / 1e6;
            worst = std::max(worst, ms);
            std::printf("keystroke %-30s %5zu hits %7.3f ms\n",
                        qPrintable(QLatin1Char('"') + keyword + QLatin1Char('"')), hits.size(), ms);
        }
    }
    // The target is only printed; the exit code is 0 however slow the search was.
    std::printf("slowest keystroke over %d options: %.3f ms (target < 20 ms)\n", kCount, worst);
    return 0;
}
