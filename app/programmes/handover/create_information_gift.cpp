/*
 * Turns a gift handover into the multipart form that is sent. Plain values become text fields, the
 * product lines are packed as JSON text into one field, and the image follows as a file part.
 */
#include "programmes/handover/create_information_gift.h"

namespace zara::programmes::handover {

nlohmann::ordered_json GiftProduct::toJson() const
{
    // The ordered type keeps the keys in the order they are set here.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["id_product"] = idProduct;
    line["quantity"] = quantity;
    return line;
}

MultipartForm CreateInformationGift::toFormData() const
{
    // Starting as an array makes an empty product list come out as "[]" instead of "null". Product
    // 7 with quantity 2 gives [{"id_product":7,"quantity":2}].
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const GiftProduct &line : idProducts)
        lines.push_back(line.toJson());
    MultipartForm form;
    form.addField(QStringLiteral("id_promotion_campaign"), QString::number(idPromotionCampaign))
        .addField(QStringLiteral("id_organization"), QString::number(idOrganization))
        .addField(QStringLiteral("customer_name"), customerName)
        .addField(QStringLiteral("phone_1"), phone1)
        .addField(QStringLiteral("phone_2"), phone2)
        .addField(QStringLiteral("phone_3"), phone3)
        .addField(QStringLiteral("address"), address)
        .addField(QStringLiteral("email"), email)
        .addField(QStringLiteral("id_store"), QString::number(idStore))
        .addField(QStringLiteral("is_consulted"),
                  isConsulted ? QStringLiteral("true") : QStringLiteral("false"))
        .addField(QStringLiteral("reason_refuse_consultation"), reasonRefuseConsultation)
        .addField(QStringLiteral("id_products"), QString::fromStdString(lines.dump()));
    // The file part exists only when there is an image; the text fields above are added in every
    // case.
    if (image)
        form.addFileData(QStringLiteral("image"), *image, QStringLiteral("signature.png"));
    return form;
}

} // namespace zara::programmes::handover
