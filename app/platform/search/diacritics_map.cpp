// The table that removeDiacritics uses: each row is a replacement text and the characters that it
// replaces. Only characters outside U+0000..U+007E are ever looked up, so the plain letters at
// the start of a row have no effect.
#include "platform/search/diacritics_map.h"

#include <iterator>

namespace zara {
namespace {

struct Row
{
    const char16_t *base;
    // Read up to the terminating zero, one UTF-16 unit at a time, so each character listed here
    // has to fit in a single unit.
    const char16_t *letters;
};

// Upper and lower case have separate rows because the folding keeps case. A base may be several
// letters long, with mixed case where the character itself has it, as in "Dz".
const Row kRows[] = {
    {u"A", u"AⒶＡÀÁÂẦẤẪẨÃĀĂẰẮẴẲȦǠÄǞẢÅǺǍȀȂẠẬẶḀĄȺⱯ"},
    {u"AA", u"Ꜳ"},
    {u"AE", u"ÆǼǢ"},
    {u"AO", u"Ꜵ"},
    {u"AU", u"Ꜷ"},
    {u"AV", u"ꜸꜺ"},
    {u"AY", u"Ꜽ"},
    {u"B", u"BⒷＢḂḄḆɃƂƁ"},
    {u"C", u"CⒸＣĆĈĊČÇḈƇȻꜾ"},
    {u"D", u"DⒹＤḊĎḌḐḒḎĐƋƊƉꝹ"},
    {u"DZ", u"ǱǄ"},
    {u"Dz", u"ǲǅ"},
    {u"E", u"EⒺＥÈÉÊỀẾỄỂẼĒḔḖĔĖËẺĚȄȆẸỆȨḜĘḘḚƐƎ"},
    {u"F", u"FⒻＦḞƑꝻ"},
    {u"G", u"GⒼＧǴĜḠĞĠǦĢǤƓꞠꝽꝾ"},
    {u"H", u"HⒽＨĤḢḦȞḤḨḪĦⱧⱵꞍ"},
    {u"I", u"IⒾＩÌÍÎĨĪĬİÏḮỈǏȈȊỊĮḬƗ"},
    {u"J", u"JⒿＪĴɈ"},
    {u"K", u"KⓀＫḰǨḲĶḴƘⱩꝀꝂꝄꞢ"},
    {u"L", u"LⓁＬĿĹĽḶḸĻḼḺŁȽⱢⱠꝈꝆꞀ"},
    {u"LJ", u"Ǉ"},
    {u"Lj", u"ǈ"},
    {u"M", u"MⓂＭḾṀṂⱮƜ"},
    {u"N", u"NⓃＮǸŃÑṄŇṆŅṊṈȠƝꞐꞤ"},
    {u"NJ", u"Ǌ"},
    {u"Nj", u"ǋ"},
    {u"O", u"OⓄＯÒÓÔỒỐỖỔÕṌȬṎŌṐṒŎȮȰÖȪỎŐǑȌȎƠỜỚỠỞỢỌỘǪǬØǾƆƟꝊꝌ"},
    {u"OI", u"Ƣ"},
    {u"OO", u"Ꝏ"},
    {u"OU", u"Ȣ"},
    {u"OE", u""
            u"\x008C"
            u"Œ"},
    {u"oe", u""
            u"\x009C"
            u"œ"},
    {u"P", u"PⓅＰṔṖƤⱣꝐꝒꝔ"},
    {u"Q", u"QⓆＱꝖꝘɊ"},
    {u"R", u"RⓇＲŔṘŘȐȒṚṜŖṞɌⱤꝚꞦꞂ"},
    {u"S", u"SⓈＳẞŚṤŜṠŠṦṢṨȘŞⱾꞨꞄ"},
    {u"T", u"TⓉＴṪŤṬȚŢṰṮŦƬƮȾꞆ"},
    {u"TZ", u"Ꜩ"},
    {u"U", u"UⓊＵÙÚÛŨṸŪṺŬÜǛǗǕǙỦŮŰǓȔȖƯỪỨỮỬỰỤṲŲṶṴɄ"},
    {u"V", u"VⓋＶṼṾƲꝞɅ"},
    {u"VY", u"Ꝡ"},
    {u"W", u"WⓌＷẀẂŴẆẄẈⱲ"},
    {u"X", u"XⓍＸẊẌ"},
    {u"Y", u"YⓎＹỲÝŶỸȲẎŸỶỴƳɎỾ"},
    {u"Z", u"ZⓏＺŹẐŻŽẒẔƵȤⱿⱫꝢ"},
    {u"a", u"aⓐａẚàáâầấẫẩãāăằắẵẳȧǡäǟảåǻǎȁȃạậặḁąⱥɐ"},
    {u"aa", u"ꜳ"},
    {u"ae", u"æǽǣ"},
    {u"ao", u"ꜵ"},
    {u"au", u"ꜷ"},
    {u"av", u"ꜹꜻ"},
    {u"ay", u"ꜽ"},
    {u"b", u"bⓑｂḃḅḇƀƃɓ"},
    {u"c", u"cⓒｃćĉċčçḉƈȼꜿↄ"},
    {u"d", u"dⓓｄḋďḍḑḓḏđƌɖɗꝺ"},
    {u"dz", u"ǳǆ"},
    {u"e", u"eⓔｅèéêềếễểẽēḕḗĕėëẻěȅȇẹệȩḝęḙḛɇɛǝ"},
    {u"f", u"fⓕｆḟƒꝼ"},
    {u"g", u"gⓖｇǵĝḡğġǧģǥɠꞡᵹꝿ"},
    {u"h", u"hⓗｈĥḣḧȟḥḩḫẖħⱨⱶɥ"},
    {u"hv", u"ƕ"},
    {u"i", u"iⓘｉìíîĩīĭïḯỉǐȉȋịįḭɨı"},
    {u"j", u"jⓙｊĵǰɉ"},
    {u"k", u"kⓚｋḱǩḳķḵƙⱪꝁꝃꝅꞣ"},
    {u"l", u"lⓛｌŀĺľḷḹļḽḻłƚɫⱡꝉꞁꝇ"},
    {u"lj", u"ǉ"},
    {u"m", u"mⓜｍḿṁṃɱɯ"},
    {u"n", u"nⓝｎǹńñṅňṇņṋṉƞɲŉꞑꞥ"},
    {u"nj", u"ǌ"},
    {u"o", u"oⓞｏòóôồốỗổõṍȭṏōṑṓŏȯȱöȫỏőǒȍȏơờớỡởợọộǫǭøǿɔꝋꝍɵ"},
    {u"oi", u"ƣ"},
    {u"ou", u"ȣ"},
    {u"oo", u"ꝏ"},
    {u"p", u"pⓟｐṕṗƥᵽꝑꝓꝕ"},
    {u"q", u"qⓠｑɋꝗꝙ"},
    {u"r", u"rⓡｒŕṙřȑȓṛṝŗṟɍɽꝛꞧꞃ"},
    {u"s", u"sⓢｓßśṥŝṡšṧṣṩșşȿꞩꞅẛſ"},
    {u"t", u"tⓣｔṫẗťṭțţṱṯŧƭʈⱦꞇ"},
    {u"tz", u"ꜩ"},
    {u"u", u"uⓤｕùúûũṹūṻŭüǜǘǖǚủůűǔȕȗưừứữửựụṳųṷṵʉ"},
    {u"v", u"vⓥｖṽṿʋꝟʌ"},
    {u"vy", u"ꝡ"},
    {u"w", u"wⓦｗẁẃŵẇẅẘẉⱳ"},
    {u"x", u"xⓧｘẋẍ"},
    {u"y", u"yⓨｙỳýŷỹȳẏÿỷẙỵƴɏỿ"},
    {u"z", u"zⓩｚźẑżžẓẕƶȥɀⱬꝣ"},
};

// Turns the rows into one entry per listed unit: the row for "DZ" gives two entries, both
// answering "DZ". insert() replaces an existing value, so a character listed in two rows would
// take the base of the later one.
QHash<char16_t, QString> buildMap()
{
    QHash<char16_t, QString> map;
    for (const Row &row : kRows) {
        const QString base = QString::fromUtf16(row.base);
        for (const char16_t *c = row.letters; *c; ++c)
            map.insert(*c, base);
    }
    return map;
}

} // namespace

const QHash<char16_t, QString> &diacriticsMap()
{
    // Initialised once even when several threads arrive together; the map is not changed
    // afterwards, so callers may keep the reference.
    static const QHash<char16_t, QString> map = buildMap();
    return map;
}

// Works unit by unit without normalising first, so a letter followed by a separate combining mark
// is looked up as two units. The result can be longer than the input ("Æ" becomes two letters), so
// positions in it do not carry over to the original text.
QString foldDiacritics(const QString &text)
{
    const auto &map = diacriticsMap();
    QString out;
    // Only a first guess at the size; the string still grows when a base has several letters.
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Plain ASCII skips the hash lookup, which keeps ordinary text cheap.
        if (unit <= 0x7E) {
            out += c;
            continue;
        }
        // constFind tells an unknown unit from a known one without adding an entry, and the same
        // lookup then supplies the base.
        const auto it = map.constFind(unit);
        if (it == map.cend())
            out += c;
        else
            out += *it;
    }
    return out;
}

} // namespace zara
