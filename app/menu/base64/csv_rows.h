#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

namespace zara::menu {

// Reads the CSV files of the Base64 conversion: fields separated by ",", a field may be quoted
// with '"' (a doubled quote inside it is one quote; the separator and line ends inside it are
// text), rows end with CR LF only (a lone LF is part of the field). An unquoted field that looks
// like a number becomes one (qint64, or double with a fraction); every other field is text.
// Malformed quoting is tolerated: a quote inside an unquoted field is text, text after a closing
// quote joins the field, and an unclosed quote runs to the end of the file. A last row that is
// empty (the file ends with CR LF) is dropped.
class CsvRows final
{
public:
    using Row = QList<QVariant>;

    // Throws std::invalid_argument when bytes are not valid UTF-8.
    static QList<Row> parse(const QByteArray &bytes);
    static QList<Row> parseText(const QString &text);
};

} // namespace zara::menu
