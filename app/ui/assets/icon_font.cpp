/*
 * Turns an asset path into a character of an icon font and draws it, or draws an outlined box with
 * a letter when a caller asks for that instead. A path loses its extension and is looked up in a
 * hash built once from the constant table; the font family is likewise loaded once, on first need.
 * Lookup and font loading are independent, so a name can have a glyph while nothing can be drawn,
 * and painting needs both. The two drawing methods share no result: the caller reads the bool of
 * the first and decides whether to call the second.
 */
#include "ui/assets/icon_font.h"

#include "ui/assets/assets_style.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

namespace zara {

namespace {

// Asset names (without extension) and the Material icon that stands for each; the icon's name
// follows as a comment.
struct IconEntry
{
    // Compared exactly, case included ("Check" and "Wrong" start with a capital), and written
    // without the extension, because the path looked up has lost its own.
    const char *asset;
    // The code point of the icon in the font. Several assets may share one: the three dialpad
    // entries all hold 0xe0bc.
    char32_t glyph;
};

// Row order carries no meaning, since the rows go into a hash before use. Keep each asset name
// unique: of two rows with the same name, the later one would silently win.
constexpr IconEntry kIconTable[] = {
    {"assets/icons/solar_broken_line_icons/add_booking", 0xe614},       // event_available
    {"assets/icons/solar_broken_line_icons/add_campaign", 0xef49},      // campaign
    {"assets/icons/solar_broken_line_icons/add_customer", 0xe7fe},      // person_add
    {"assets/icons/solar_broken_line_icons/add_order", 0xe854},         // add_shopping_cart
    {"assets/icons/solar_broken_line_icons/add_people", 0xe7f0},        // group_add
    {"assets/icons/solar_broken_line_icons/add_task", 0xf23a},          // add_task
    {"assets/icons/solar_broken_line_icons/add_ticket", 0xe638},        // confirmation_number
    {"assets/icons/solar_broken_line_icons/block", 0xe14b},             // block
    {"assets/icons/solar_broken_line_icons/calendar", 0xe935},          // calendar_today
    {"assets/icons/solar_broken_line_icons/call", 0xe0b0},              // call
    {"assets/icons/solar_broken_line_icons/chat", 0xe0b7},              // chat
    {"assets/icons/solar_broken_line_icons/connect", 0xe157},           // link
    {"assets/icons/solar_broken_line_icons/forward_right", 0xe154},     // forward
    {"assets/icons/solar_broken_line_icons/icon_remove_phone", 0xe9cc}, // phone_disabled
    {"assets/icons/solar_broken_line_icons/remove_people", 0xef66},     // person_remove
    {"assets/icons/solar_broken_line_icons/search_customer", 0xf106},   // person_search
    {"assets/icons/solar_broken_line_icons/ticket", 0xe638},            // confirmation_number
    {"assets/icons/solar_broken_line_icons/unblock", 0xe898},           // lock_open
    {"assets/icons/solar_broken_line_icons/forward_left", 0xe15e},      // reply
    {"assets/icons/solar_broken_line_icons/add_new", 0xe7fe},           // person_add
    {"assets/icons/solar_broken_line_icons/icon_block_chat", 0xe92a},   // speaker_notes_off
    {"assets/icons/solar_broken_line_icons/edit", 0xe3c9},              // edit
    {"assets/icons/solar_broken_line_icons/upload", 0xe2c6},            // file_upload
    {"assets/icons/solar_broken_line_icons/icon_more", 0xe5d3},         // more_horiz
    {"assets/icons/solar_broken_line_icons/information", 0xe88e},       // info
    {"assets/icons/solar_broken_line_icons/task", 0xe85d},              // assignment
    {"assets/icons/solar_broken_line_icons/customer", 0xe7fb},          // people
    {"assets/icons/solar_broken_line_icons/campaign", 0xef49},          // campaign
    {"assets/icons/solar_broken_line_icons/contract", 0xe873},          // description
    {"assets/icons/solar_broken_line_icons/order", 0xe8cc},             // shopping_cart
    {"assets/icons/solar_broken_line_icons/product", 0xe1a1},           // inventory_2
    {"assets/icons/solar_broken_line_icons/booking", 0xe878},           // event
    {"assets/icons/rail_chat", 0xe0b7},                                 // chat
    {"assets/icons/rail_calling", 0xef77},                              // wifi_calling
    {"assets/icons/rail_home", 0xe88a},                                 // home
    {"assets/icons/rail_bell", 0xe7f4},                                 // notifications
    {"assets/icons/rail_menu", 0xe5d2},                                 // menu
    {"assets/icons/call", 0xe0b0},                                      // call
    {"assets/icons/location", 0xe55f},                                  // place
    {"assets/icons/call_end", 0xe0b1},                                  // call_end
    {"assets/icons/zns_cus", 0xe0cf},                                   // contact_phone
    {"assets/icons/zns_blue", 0xe625},                                  // sms
    {"assets/icons/zns_yellow", 0xe625},                                // sms
    {"assets/icons/refer", 0xe61c},                                     // phone_forwarded
    {"assets/icons/hold", 0xe034},                                      // pause
    {"assets/icons/hold_black", 0xe1a2},                                // pause_circle
    {"assets/icons/keybroad", 0xe0bc},                                  // dialpad
    {"assets/icons/keypad", 0xe0bc},                                    // dialpad
    {"assets/icons/icon_number_key", 0xe0bc},                           // dialpad
    {"assets/icons/mic_off", 0xe02b},                                   // mic_off
    {"assets/icons/microphone", 0xe029},                                // mic
    {"assets/icons/speaker", 0xe050},                                   // volume_up
    {"assets/icons/headphones", 0xf01f},                                // headphones
    {"assets/icons/bluetooth_audio", 0xe60f},                           // bluetooth_audio
    {"assets/icons/icon_call_in", 0xe0b5},                              // call_received
    {"assets/icons/icon_call_out", 0xe0b2},                             // call_made
    {"assets/icons/icon_transfer", 0xe8d4},                             // swap_horiz
    {"assets/icons/icon_transfer_phone", 0xe61c},                       // phone_forwarded
    {"assets/icons/call_setting", 0xe8c5},                              // settings_phone
    {"assets/icons/phone-office-solid", 0xe0af},                        // business
    {"assets/icons/Check", 0xe86c},                                     // check_circle
    {"assets/icons/Wrong", 0xe5c9},                                     // cancel
    {"assets/icons/attach", 0xe226},                                    // attach_file
    {"assets/icons/cart", 0xe8cc},                                      // shopping_cart
    {"assets/icons/cart_add", 0xe854},                                  // add_shopping_cart
    {"assets/icons/clipboard", 0xe14f},                                 // content_paste
    {"assets/icons/dislike", 0xe8db},                                   // thumb_down
    {"assets/icons/dot_menu", 0xe5d4},                                  // more_vert
    {"assets/icons/double_check", 0xe877},                              // done_all
    {"assets/icons/edit_user_information", 0xf02e},                     // manage_accounts
    {"assets/icons/filter", 0xe152},                                    // filter_list
    {"assets/icons/history_contact1", 0xe889},                          // history
    {"assets/icons/home", 0xe88a},                                      // home
    {"assets/icons/icon_add", 0xe145},                                  // add
    {"assets/icons/icon_apply_campaign", 0xe92d},                       // check_circle_outline
    {"assets/icons/icon_cancel", 0xe5cd},                               // close
    {"assets/icons/icon_cancel_apply_campaign", 0xe888},                // highlight_off
    {"assets/icons/icon_cancel_green", 0xe5c9},                         // cancel
    {"assets/icons/icon_cancel_red", 0xe5c9},                           // cancel
    {"assets/icons/icon_check", 0xe5ca},                                // check
    {"assets/icons/icon_close_this_case", 0xe2e6},                      // task_alt
    {"assets/icons/icon_drop_up", 0xe5c7},                              // arrow_drop_up
    {"assets/icons/icon_dropdown", 0xe5c5},                             // arrow_drop_down
    {"assets/icons/icon_filter", 0xef4f},                               // filter_alt
    {"assets/icons/icon_filter_check", 0xe152},                         // filter_list
    {"assets/icons/icon_mention", 0xe0e6},                              // alternate_email
    {"assets/icons/icon_next_campaign", 0xe409},                        // navigate_next
    {"assets/icons/icon_noti", 0xe7f4},                                 // notifications
    {"assets/icons/icon_previous_campaign", 0xe408},                    // navigate_before
    {"assets/icons/icon_search_contact", 0xf106},                       // person_search
    {"assets/icons/icon_send", 0xe163},                                 // send
    {"assets/icons/icon_yours_chat", 0xe0ca},                           // chat_bubble
    {"assets/icons/image", 0xe3f4},                                     // image
    {"assets/icons/image_converter", 0xe428},                           // transform
    {"assets/icons/like", 0xe8dc},                                      // thumb_up
    {"assets/icons/like_border", 0xe9f3},                               // thumb_up_off_alt
    {"assets/icons/minus", 0xe15b},                                     // remove
    {"assets/icons/photo_clipboard", 0xe43e},                           // add_photo_alternate
    {"assets/icons/right", 0xe5cc},                                     // chevron_right
    {"assets/icons/send", 0xe163},                                      // send
    {"assets/icons/transfer_requests", 0xeb64},                         // move_up
    {"assets/icons/trash", 0xe872},                                     // delete
    {"assets/icons/video", 0xe04b},                                     // videocam
    {"assets/icons/pc", 0xe30a},                                        // computer
    {"assets/icons/ot", 0xea5d},                                        // more_time
    {"assets/icons_message/apk", 0xe859},                               // android
    {"assets/icons_message/excel", 0xe265},                             // table_chart
    {"assets/icons_message/ipa", 0xe325},                               // phone_iphone
    {"assets/icons_message/mp4", 0xe02c},                               // movie
    {"assets/icons_message/pdf", 0xe415},                               // picture_as_pdf
    {"assets/icons_message/powerpoint", 0xe41b},                        // slideshow
    {"assets/icons_message/word", 0xe873},                              // description
    {"assets/icons_message/zip", 0xeb2c},                               // folder_zip
};

// Cuts the path at its last dot, provided that dot belongs to the file name. In
// "assets/icons/call.png" the last slash is at 12 and the last dot at 17, so the first 17
// characters remain: "assets/icons/call". Only the last extension goes: "a.b.png" becomes "a.b".
QString withoutExtension(const QString &assetPath)
{
    // With no slash this is -1, so that a bare file name such as "call.png" still loses its
    // extension.
    const int slash = int(assetPath.lastIndexOf(QLatin1Char('/')));
    const int dot = int(assetPath.lastIndexOf(QLatin1Char('.')));
    // A dot before the last slash is part of a folder name: "a.b/c" has its dot at 1 and its slash
    // at 3 and comes back whole. A path without a dot gives -1, which is never greater than the
    // slash position, so it is unchanged too.
    return dot > slash ? assetPath.left(dot) : assetPath;
}

// The lookup form of the constant table, shared by the name list and the glyph lookup, so both
// always agree on which names exist.
const QHash<QString, char32_t> &iconTable()
{
    // Filled on the first call and constant afterwards; the language makes the initialisation of a
    // local static happen once even if threads race to it.
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> byName;
        // Inserting under a name already present replaces its glyph.
        for (const IconEntry &entry : kIconTable)
            byName.insert(QString::fromLatin1(entry.asset), entry.glyph);
        return byName;
    }();
    // A reference to the static, valid until the program ends, so callers may keep iterators into
    // it while they work.
    return table;
}

} // namespace

// The order is that of the hash, which is arbitrary: sort the list where a stable order matters.
// The names are listed whether or not the font can be loaded.
QStringList IconFont::assetNames()
{
    return iconTable().keys();
}

// Answers from the table alone and never touches the font, so a value here does not yet mean that
// the icon can be drawn. An empty path or an unlisted name gives no value.
std::optional<char32_t> IconFont::glyphOf(const QString &assetPath)
{
    const auto &table = iconTable();
    const auto it = table.constFind(withoutExtension(assetPath));
    // The end iterator has no value to read, so this test has to come before the return below.
    if (it == table.constEnd())
        return std::nullopt;
    return it.value();
}

// The outcome is remembered either way: after a failed first call the answer stays empty for the
// rest of the run, even if the font is installed meanwhile. Qt's font database needs the GUI
// application object, so the first call must come after that is created.
QString IconFont::family()
{
    static const QString loaded = [] {
        const QString path = QString::fromLatin1(fontPath);
        // A missing file is an expected case and ends here, without asking the font database to
        // load it.
        if (!QFileInfo::exists(path))
            return QString();
        // Registers the font for this process only; the id is negative when the file is not a
        // usable font.
        const int id = QFontDatabase::addApplicationFont(path);
        // value(0) yields an empty string if the list of families is empty, where indexing would
        // be invalid, so every kind of failure reaches the callers as an empty name.
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return loaded;
}

// The table is asked first, so a name without a glyph does not cause the font to be loaded.
bool IconFont::covers(const QString &assetPath)
{
    return glyphOf(assetPath).has_value() && !family().isEmpty();
}

// Nothing on the painter is touched before the checks pass, so after false the caller can draw
// something else in the same box. An empty box gives false as well, even for an asset that has a
// glyph.
bool IconFont::paint(QPainter &painter, const QRectF &box, const QString &assetPath,
                     const QColor &ink)
{
    const auto glyph = glyphOf(assetPath);
    // The checks run from left to right, leaving the font load to the last, when there is a glyph
    // and room to draw it.
    if (!glyph || box.isEmpty() || family().isEmpty())
        return false;
    // The icons are drawn on a square em; the largest square in the box holds one.
    const qreal side = qMin(box.width(), box.height());
    QFont font(family());
    // A pixel size must be above zero, while a side under half a unit rounds to 0; the lower bound
    // of 1 covers that.
    font.setPixelSize(qMax(1, qRound(side)));
    // Hinting would fit the outlines to whole pixels and could distort or shift a small icon.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Font and pen are changed below; the matching restore gives the caller its own back.
    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    // Centred on the box: for a box at 0,0 of 24 by 16 the side is 16 and the centre 12,8, so the
    // square starts at 4,0.
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // The pointer leads to a single code point inside the optional, with no terminator after it,
    // so the length of 1 must be passed.
    painter.drawText(square, Qt::AlignCenter, QString::fromUcs4(&*glyph, 1));
    painter.restore();
    return true;
}

// Checks neither the table nor whether the picture exists; the caller has to have settled that. It
// works without the icon font, as the letter uses the painter's own font family.
void IconFont::paintStandIn(QPainter &painter, const QRectF &box, const QString &assetPath,
                            const QColor &ink)
{
    if (box.isEmpty())
        return;
    const qreal side = qMin(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // A twelfth of the side, but at least 1 so that small outlines stay visible: side 48 gives 4,
    // side 6 gives 1 rather than 0.5.
    const qreal stroke = qMax(1.0, side / 12);
    // The pen is centred on the path, so half its width falls outside the frame. Insetting by a
    // full stroke keeps that inside the square: with side 48 the frame runs from 4 to 44 and the
    // line's outer edge lies at 2.
    const QRectF frame = square.adjusted(stroke, stroke, -stroke, -stroke);
    // The file name without folder and last extension; empty for a path that ends in a slash.
    const QString name = QFileInfo(assetPath).completeBaseName();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Clears whatever brush the caller had set, which would otherwise fill the outline and hide
    // what is behind it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, stroke));
    const qreal corner = side / AssetsStyle::placeholderCornerDivisor;
    painter.drawRoundedRect(frame, corner, corner);
    // Without a name there is no letter to show, and the outline stands alone.
    if (!name.isEmpty()) {
        // Starts from the painter's current font, so only size and weight differ from it.
        QFont font = painter.font();
        font.setPixelSize(qMax(1, qRound(side * AssetsStyle::placeholderLetterShare)));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(frame, Qt::AlignCenter, name.left(1).toUpper());
    }
    painter.restore();
}

} // namespace zara
