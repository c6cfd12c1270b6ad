// HTML of any content through the sanitiser: every tag it writes is one of the allowed elements
// (or a picture), with no event-handler attribute; pictures are http or https addresses
// without control characters, at most MaxPictures of them; and the markup grows at
// most linearly with the input, whatever its nesting or its pictures.
#include "fuzz_check.h"
#include "ui/html/html_sanitizer.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace {

using zara::HtmlBlock;
using zara::HtmlSanitizer;

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber();
}

// Every '<' of sanitised markup opens a tag (text and attribute values have theirs escaped).
void checkTags(const QString &markup)
{
    for (qsizetype at = markup.indexOf(QLatin1Char('<')); at >= 0;
         at = markup.indexOf(QLatin1Char('<'), at + 1)) {
        qsizetype i = at + 1;
        if (i < markup.size() && markup[i] == QLatin1Char('/'))
            ++i;
        const qsizetype start = i;
        while (i < markup.size() && isNameChar(markup[i]))
            ++i;
        const QString name = markup.mid(start, i - start);
        FUZZ_CHECK(HtmlSanitizer::allowsElement(name) || name == QLatin1String("img"),
                   "the markup holds an element not allowed");
        const qsizetype end = markup.indexOf(QLatin1Char('>'), i);
        FUZZ_CHECK(end >= 0, "the markup holds an unfinished tag");
        // Attribute names follow a space; values are quoted and hold no '<' or '>'.
        const QString inside = markup.mid(i, end - i).toLower();
        bool quoted = false;
        for (qsizetype k = 0; k < inside.size(); ++k) {
            if (inside[k] == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && inside[k] == QLatin1Char(' ') &&
                     inside.mid(k + 1, 2) == QLatin1String("on"))
                FUZZ_CHECK(false, "the markup holds an event-handler attribute");
        }
        at = end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::vector<HtmlBlock> blocks = HtmlSanitizer::split(html);
    qsizetype written = 0;
    int pictures = 0;
    for (const HtmlBlock &block : blocks) {
        if (block.kind == HtmlBlock::Kind::image) {
            ++pictures;
            const QString scheme = block.src.section(QLatin1Char(':'), 0, 0).toLower();
            FUZZ_CHECK(block.src.contains(QLatin1Char(':')) &&
                           (scheme == QLatin1String("http") || scheme == QLatin1String("https")),
                       "a picture that is not http or https");
            for (QChar c : block.src)
                FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7f,
                           "a picture address with a control character");
            written += block.src.size();
        } else {
            checkTags(block.html);
            written += block.html.size();
        }
    }
    FUZZ_CHECK(pictures <= HtmlSanitizer::MaxPictures, "more pictures than a text may show");
    // Escaping multiplies a character at most by six and each picture reopens the open
    // elements once: a bound linear in the input, far below what quadratic growth gives.
    FUZZ_CHECK(written <= 8 * (HtmlSanitizer::MaxPictures + 2) * (html.size() + 64),
               "the markup grew more than linearly");
    checkTags(HtmlSanitizer::sanitize(html));
    return 0;
}
