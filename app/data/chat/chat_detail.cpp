/*
 * Builds a ChatDetail from push data, where numbers, flags and nested values may arrive as texts.
 * fromStringJson passes readChatDetail to the shared push reader; it fills the fields one by one,
 * with a default for a missing number. Lists and maps of the wrong kind throw, while a bad
 * thumbnail only ends up empty.
 */
#include "data/chat/chat_detail.h"

#include "data/chat/lenient_values.h"
#include "data/chat/push_message_rules.h"

namespace zara {

namespace {

// The thumbnail of push data: Base64 text or bytes; anything else, or bad Base64, is empty.
QByteArray thumbVideoOf(const PushDataReader &data)
{
    const auto *value = data.find("thumbVideo");
    if (!value)
        return {};
    if (value->is_string())
        return decodeBase64OrEmpty(QString::fromStdString(value->get<std::string>()));
    // The QByteArray constructor copies the bytes, so the result does not depend on the JSON
    // value's lifetime.
    if (value->is_binary()) {
        const auto &bytes = value->get_binary();
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }
    return {};
}

// Returns the same reference it was given, so a check can sit directly in a loop header. A number
// under "params" throws "expected a map, got number" with that key.
const nlohmann::json &requireKind(const nlohmann::json &value, const char *key, bool array)
{
    if (array ? !value.is_array() : !value.is_object())
        throw RecordReadError(
            key, std::string(array ? "expected a list, got " : "expected a map, got ") +
                     value.type_name());
    return value;
}

ChatDetail readChatDetail(const nlohmann::json &json)
{
    const PushDataReader data(json);
    ChatDetail m;
    m.id = data.integer("internal_chat_detail_id", -1);
    m.internalChatId = data.integer("internal_chat_id", -1);
    m.senderId = data.integer("sender_id", -1);
    readCommonPushFields(data, m, &PushDataReader::exactTrue);
    m.isEdited = data.integer("is_edited", 0);
    m.isDeleted = data.integer("is_deleted", 0);
    m.stickerId = data.optionalInteger("sticker_id");

    m.createdAtFormat = data.text("created_at_format");
    m.displayTime = data.text("display_time");
    m.displayDate = data.text("display_date");
    m.file = data.optionalText("file");

    if (const auto *params = data.find("params")) {
        QMap<QString, nlohmann::json> map;
        const auto &object = requireKind(*params, "params", false);
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(QString::fromStdString(it.key()), it.value());
        m.params = std::move(map);
    }
    if (const auto *description = data.find("description"))
        m.description = *description;

    // Set in every case: without a thumbnail the field holds empty bytes rather than nullopt.
    m.thumbVideo = thumbVideoOf(data);

    // A missing list leaves nullopt, whereas an empty one gives an empty list.
    if (const auto *reacts = data.find("reacts")) {
        QList<QString> codes;
        for (const auto &item : requireKind(*reacts, "reacts", true))
            codes.append(pushTextForm(item));
        m.reacts = std::move(codes);
    }
    if (const auto *detailReacts = data.find("detail_reacts")) {
        std::size_t index = 0;
        for (const auto &item : requireKind(*detailReacts, "detail_reacts", true)) {
            try {
                // An item may be an object or a JSON text of one; both go through
                // DetailReact::fromJson. A failure in the second item is reported under
                // "detail_reacts[1]".
                m.detailReacts.append(DetailReact::fromJson(
                    item.is_object() ? item
                                     : objectFromJsonText(pushTextForm(item).toStdString())));
            } catch (const RecordReadError &error) {
                throw error.within("detail_reacts[" + std::to_string(index) + "]");
            }
            ++index;
        }
    }
    // A quoted object is read by the typed reader, a quoted JSON text by this function again, so
    // the lenient rules carry on into the quoted message.
    readQuotedAndUser(data, m, [](const nlohmann::json &quoted) {
        return quoted.is_object() ? zara::fromJson<ChatDetail>(quoted)
                                  : readChatDetail(objectFromJsonText(quoted));
    });
    if (auto fileInfo = data.nested("file_info", zara::fromJson<FileName>))
        m.fileName = *fileInfo;
    return m;
}

} // namespace

ChatDetail ChatDetail::fromStringJson(const nlohmann::json &data)
{
    return readPushMessage("ChatDetail", readChatDetail, data);
}

ZARA_PUSH_MESSAGE_FUNCTIONS(ChatDetail)

} // namespace zara
