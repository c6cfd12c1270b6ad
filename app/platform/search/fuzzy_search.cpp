#include "platform/search/fuzzy_search.h"

#include "platform/search/diacritics_map.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <cstdint>

namespace zara {

namespace {

constexpr double kEpsilon = 1e-9;  // scores on the threshold count as inside it
constexpr double kPerfect = 0.001; // a perfect key in the combined score (0 would wipe it out)

// A keyword prepared for the bit-parallel scan. The scan runs over the reversed texts, so that
// the end of a match in the scan is the start of the occurrence in the text.
class Pattern
{
public:
    Pattern(const QString &keyword, const FuzzyOptions &options)
        : m_keyword(keyword)
        , m_options(options)
    {
        const qsizetype m = keyword.size();
        m_long = m > options.maxPatternLength || m > 63;
        if (m_long) {
            static const QRegularExpression spaces(QStringLiteral(" +"));
            m_words = keyword.split(spaces, Qt::SkipEmptyParts);
            return;
        }
        m_ascii.fill(0);
        for (qsizetype i = 0; i < m; ++i) {
            const char16_t c = keyword[m - 1 - i].unicode();
            const std::uint64_t bit = std::uint64_t(1) << i;
            if (c < m_ascii.size()) {
                m_ascii[c] |= bit;
                continue;
            }
            bool found = false;
            for (auto &[unit, mask] : m_other) {
                if (unit == c) {
                    mask |= bit;
                    found = true;
                }
            }
            if (!found)
                m_other.emplace_back(c, bit);
        }
        // The most errors that can still score within the threshold.
        m_maxErrors = int(std::floor(options.threshold * double(m) + kEpsilon));
        m_maxErrors = std::clamp(m_maxErrors, 0, int(m));
    }

    std::optional<double> score(const QString &text) const
    {
        if (text == m_keyword)
            return 0.0;
        if (m_keyword.isEmpty())
            return std::nullopt;
        if (m_long) {
            qsizetype found = 0;
            for (const QString &word : m_words) {
                if (text.contains(word))
                    ++found;
            }
            if (found == 0)
                return std::nullopt;
            return 1.0 - double(found) / double(m_words.size());
        }
        return bitap(text);
    }

private:
    std::uint64_t maskOf(char16_t c) const
    {
        if (c < m_ascii.size())
            return m_ascii[c];
        for (const auto &[unit, mask] : m_other) {
            if (unit == c)
                return mask;
        }
        return 0;
    }

    double proximity(qsizetype start) const
    {
        const double offset = std::abs(double(start) - double(m_options.location));
        if (m_options.distance <= 0)
            return offset > 0 ? 1.0 : 0.0;
        return offset / double(m_options.distance);
    }

    std::optional<double> bitap(const QString &text) const
    {
        const qsizetype m = m_keyword.size();
        const qsizetype n = text.size();
        const std::uint64_t found = std::uint64_t(1) << (m - 1);
        const int k = m_maxErrors;
        // rows[d]: bit i set when the last i + 1 keyword units match, with at most d errors, the
        // text read backwards up to the current unit.
        std::array<std::uint64_t, 64> rows{};
        for (int d = 0; d <= k; ++d)
            rows[d] = (std::uint64_t(1) << d) - 1; // d leading units may be left out
        std::optional<double> best;
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        for (qsizetype j = 0; j < n; ++j) {
            const char16_t unit = units[n - 1 - j];
            const std::uint64_t mask = unit < 128 ? m_ascii[unit] : maskOf(unit);
            std::uint64_t previousOld = rows[0];
            rows[0] = ((rows[0] << 1) | 1) & mask;
            for (int d = 1; d <= k; ++d) {
                const std::uint64_t old = rows[d];
                rows[d] = (((old << 1) | 1) & mask)  // match
                          | ((previousOld << 1) | 1) // substitution
                          | ((rows[d - 1] << 1) | 1) // a keyword unit left out
                          | previousOld;             // an extra text unit
                previousOld = old;
            }
            const qsizetype start = n - 1 - j;
            for (int d = 0; d <= k; ++d) {
                if (!(rows[d] & found))
                    continue;
                const double s = double(d) / double(m) + proximity(start);
                if (s <= m_options.threshold + kEpsilon && (!best || s < *best))
                    best = s;
                break; // more errors at the same start only score worse
            }
        }
        return best;
    }

    QString m_keyword;
    FuzzyOptions m_options;
    bool m_long = false;
    QStringList m_words;
    std::array<std::uint64_t, 128> m_ascii{};
    std::vector<std::pair<char16_t, std::uint64_t>> m_other;
    int m_maxErrors = 0;
};

} // namespace

FuzzySearch::FuzzySearch(std::vector<FuzzyKey> keys, FuzzyOptions options)
    : m_keys(std::move(keys))
    , m_options(options)
{
}

QString FuzzySearch::fold(const QString &text)
{
    return foldDiacritics(text).toLower();
}

void FuzzySearch::setCollection(int count, const KeyReader &read)
{
    m_count = std::max(count, 0);
    m_texts.clear();
    m_texts.reserve(std::size_t(m_count) * m_keys.size());
    for (int i = 0; i < m_count; ++i) {
        for (int k = 0; k < int(m_keys.size()); ++k)
            m_texts.push_back(fold(read(i, k)));
    }
}

std::vector<FuzzyHit> FuzzySearch::search(const QString &keyword) const
{
    const Pattern pattern(fold(keyword), m_options);
    std::vector<FuzzyHit> hits;
    const std::size_t keyCount = m_keys.size();
    for (int i = 0; i < m_count; ++i) {
        bool matched = false;
        double total = 1.0;
        for (std::size_t k = 0; k < keyCount; ++k) {
            const auto s = pattern.score(m_texts[std::size_t(i) * keyCount + k]);
            if (!s)
                continue;
            matched = true;
            total *= std::pow(std::max(*s, kPerfect), m_keys[k].weight);
        }
        if (matched)
            hits.push_back({i, total});
    }
    return hits;
}

std::optional<double> FuzzySearch::score(const QString &foldedKeyword, const QString &foldedText,
                                         const FuzzyOptions &options)
{
    return Pattern(foldedKeyword, options).score(foldedText);
}

} // namespace zara
