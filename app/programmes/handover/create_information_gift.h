#pragma once

#include "platform/http/multipart_form.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace zara::programmes::handover {

// One line of a handover as it is sent: a product and how many were handed out.
struct GiftProduct
{
    qint64 idProduct = 0;
    qint64 quantity = 0;

    // {"id_product", "quantity"}, in this order.
    nlohmann::ordered_json toJson() const;
};

// A signed gift handover as the form sends it. Every text goes as typed; the signature is the
// PNG bytes of the pad, absent when nothing was drawn.
struct CreateInformationGift
{
    qint64 idPromotionCampaign = 0;
    qint64 idOrganization = 0;
    std::optional<QByteArray> image;
    QString customerName;
    QString phone1;
    QString phone2;
    QString phone3;
    QString address;
    QString email;
    qint64 idStore = 0;
    bool isConsulted = false;
    QString reasonRefuseConsultation;
    QList<GiftProduct> idProducts;

    // Twelve text parts, always all of them and in the server's order ("id_products" a compact
    // JSON array of the lines), then the signature as the file "signature.png" when there is one.
    MultipartForm toFormData() const;
};

} // namespace zara::programmes::handover
