#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zara {

// How close an occurrence must be. An occurrence of the keyword in a key text scores
// (differing characters) / (keyword length) + |start - location| / distance, and matches when
// some occurrence scores at most threshold. A distance of 0 accepts only occurrences at location.
struct FuzzyOptions
{
    int location = 0;
    int distance = 100;
    double threshold = 0.2;
    // Longer keywords are not searched approximately: they match when any of their words (split
    // at runs of spaces) occurs anywhere in the key text.
    int maxPatternLength = 32;
};

// A searched field of the records, with its share of the combined score.
struct FuzzyKey
{
    QString name;
    double weight = 1.0;
};

// One record that matched: its index in the collection and its combined score (0 is a perfect
// match; lower is better).
struct FuzzyHit
{
    int index = -1;
    double score = 1.0;
    friend bool operator==(const FuzzyHit &, const FuzzyHit &) = default;
};

// Approximate search (Bitap, with insertions, deletions and substitutions) over the key texts
// of a collection of records, without regard to case or diacritics ("Ha Noi" finds "Hà Nội" and
// the other way round). The key texts are folded once when the collection is set, so a search
// per keystroke only folds the keyword. Logic only; the pick lists of the UI kit, the phone book
// and the chat searches build on it.
class FuzzySearch
{
public:
    // Reads the text of key number `key` (in the order of the keys) of record number `index`.
    using KeyReader = std::function<QString(int index, int key)>;

    explicit FuzzySearch(std::vector<FuzzyKey> keys, FuzzyOptions options = {});

    const std::vector<FuzzyKey> &keys() const { return m_keys; }
    const FuzzyOptions &options() const { return m_options; }

    void setCollection(int count, const KeyReader &read);
    int size() const { return m_count; }

    // The records of which at least one key matches, in collection order. A record's score is
    // the product over its matching keys of (key score)^(key weight), a perfect key counting as
    // 0.001, so that more and better matching keys give lower scores.
    std::vector<FuzzyHit> search(const QString &keyword) const;

    // The text as the search compares it: diacritics removed, lower case.
    static QString fold(const QString &text);

    // The best score of keyword in text (both folded by the caller), or none when no occurrence
    // scores at most the threshold.
    static std::optional<double> score(const QString &foldedKeyword, const QString &foldedText,
                                       const FuzzyOptions &options);

private:
    std::vector<FuzzyKey> m_keys;
    FuzzyOptions m_options;
    int m_count = 0;
    std::vector<QString> m_texts; // record-major: m_texts[index * keys + key]
};

} // namespace zara
