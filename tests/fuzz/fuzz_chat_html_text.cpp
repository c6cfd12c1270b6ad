// Chat message markup of any content to its plain text: the text is never longer than the
// markup (it only drops and decodes), a row's text is the start of the whole text and no longer
// than a row, and the time stays within a bound both for the input and for the input repeated up
// to what the HTML parser still takes (the shapes whose cost grows by the square of the markup).
#include "chatting/screens/text/chat_html_text.h"
#include "fuzz_check.h"

#include <QElapsedTimer>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace {

using zara::chatting::ChatHtmlText;

// Far above what a linear conversion of these sizes takes, even with the sanitizers.
constexpr qint64 BudgetMs = 2000;

void check(const QString &html)
{
    QElapsedTimer timer;
    timer.start();
    const QString text = ChatHtmlText::documentText(html);
    const QString body = ChatHtmlText::htmlToPlainText(html);
    const QString row = ChatHtmlText::documentText(html, ChatHtmlText::RowLength);
    FUZZ_CHECK(timer.elapsed() < BudgetMs, "a conversion took longer than its budget");
    FUZZ_CHECK(text.size() <= html.size(), "the text is longer than the markup");
    FUZZ_CHECK(body.size() <= html.size(), "the body's text is longer than the markup");
    FUZZ_CHECK(row.size() <= ChatHtmlText::RowLength, "a row's text is longer than a row");
    FUZZ_CHECK(text.startsWith(row), "a row's text is not the start of the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    check(html);
    if (html.isEmpty())
        return 0;
    // The input repeated as often as the parser still reads it whole, then past every cap.
    qsizetype times = std::max<qsizetype>(1, ChatHtmlText::MaxParsedLength / html.size());
    while (times > 1 && ChatHtmlText::tooLargeToParse(html.repeated(times)))
        times /= 2;
    if (times > 1)
        check(html.repeated(times));
    check(html.repeated(std::max<qsizetype>(2, 4 * ChatHtmlText::MaxParsedLength / html.size())));
    return 0;
}
