/*
 * Decodes bytes as UTF-8, then walks the text once, collecting characters into a field, fields
 * into a row and rows into the result. Closing a field also decides its type, for which the parser
 * remembers whether it began with a quote.
 */
#include "menu/base64/csv_rows.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <stdexcept>

namespace zara::menu {

namespace {

QVariant fieldValue(const QString &text, bool quoted)
{
    // Quotes keep digits as text: "007" in quotes stays as it is, while a bare 007 becomes the
    // number 7.
    if (quoted)
        return text;
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    // A dot is required, so 1.5e3 becomes 1500.0 but 1e5 stays text.
    static const QRegularExpression real(
        QStringLiteral("^[+-]?([0-9]+\\.[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (integer.match(text).hasMatch()) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            return value;
        // Digits beyond the qint64 range, such as 9223372036854775808, become a double and may
        // lose precision.
        return text.toDouble();
    }
    if (real.match(text).hasMatch())
        return text.toDouble();
    return text;
}

} // namespace

QList<CsvRows::Row> CsvRows::parse(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // The decoding runs when its result becomes a QString, so the error state is only meaningful
    // after that line.
    if (decoder.hasError())
        throw std::invalid_argument("The file is not UTF-8 text");
    return parseText(text);
}

QList<CsvRows::Row> CsvRows::parseText(const QString &text)
{
    QList<Row> rows;
    Row row;
    QString field;
    bool quoted = false;   // the field began with a quote
    bool inQuotes = false; // inside the quoted part now
    // Set by an opening quote too, so a quoted empty field counts as begun although it holds no
    // characters.
    bool fieldStarted = false;
    auto endField = [&] {
        row << fieldValue(field, quoted);
        field.clear();
        quoted = false;
        fieldStarted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    // Skips the second quote of the pair, which would otherwise close the quoted
                    // part.
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            inQuotes = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') {
            endField();
            rows << row;
            row.clear();
            ++i;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Closes a last row that has no line end; "a," gives two fields, the second empty.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty())
        endField();
    if (!row.isEmpty())
        rows << row;
    return rows;
}

} // namespace zara::menu
