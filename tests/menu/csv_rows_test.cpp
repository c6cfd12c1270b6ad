// The CSV reader of the Base64 conversion: rows end with CR LF only, quoted fields, numbers.
#include "menu/base64/csv_rows.h"

#include <gtest/gtest.h>

using zara::menu::CsvRows;

TEST(CsvRowsTest, ReadsRowsFieldsQuotesAndNumbers)
{
    struct Case
    {
        QString text;
        QList<CsvRows::Row> rows;
    };
    const std::vector<Case> cases = {
        {"a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        // A lone LF does not end a row.
        {"line1\nline2\nline3", {{"line1\nline2\nline3"}}},
        {"\"x, \"\"y\"\"\r\nz\",2\r\n", {{"x, \"y\"\r\nz", qint64(2)}}},
        {"123,-4.5,\"7\",1e3,12a\r\n", {{qint64(123), -4.5, "7", "1e3", "12a"}}},
        // Malformed quoting is tolerated.
        {"ab\"c,\"de\"f,\"open", {{"ab\"c", "def", "open"}}},
        {"a,,\r\n\r\n", {{"a", "", ""}, {""}}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvRows::parseText(c.text), c.rows) << c.text.toStdString();
    EXPECT_THROW(CsvRows::parse(QByteArray("ok,\xff\xfe", 5)), std::invalid_argument);
    EXPECT_EQ(CsvRows::parse("é,1\r\n"), (QList<CsvRows::Row>{{QString("é"), qint64(1)}}));
}
