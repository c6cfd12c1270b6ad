/*
 * Describes one service account as a plain record, with a table that maps its members to JSON
 * keys. The id and the code have ordinary defaults, while the remaining texts are optional, so
 * code that uses them has to test for a value first. Nothing here checks or converts the contents.
 */
#pragma once

#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// A service account of the customer (a water-supply account: meter, tariff, contract). The
// sixteen optional texts have no default: none is a value of its own, written as JSON null.
struct ContactCode
{
    // Keeps -1 until an id is set; the JSON key is "contact_id" and not "id".
    int id = -1;
    QString code;
    // From here on an unset optional and an empty text are two different states: the first is
    // written as null, the second as "". Replacing one with the other changes what goes back out.
    std::optional<QString> codePhone;
    std::optional<QString> codeName;
    std::optional<QString> codeDescription;
    std::optional<QString> diaChi;
    std::optional<QString> loTrinh;
    std::optional<QString> dhnHieu;
    std::optional<QString> dhnSoThan;
    // Held as text like its neighbours, so a caller that needs a number has to convert it and
    // handle the unset case.
    std::optional<QString> dhnSize;
    std::optional<QString> maSoThue;
    std::optional<QString> giaBieu;
    std::optional<QString> dinhMuc;
    std::optional<QString> soHopDong;
    std::optional<QString> diaChiTruSo;
    std::optional<QString> ngayGanDhn;
    std::optional<QString> trangThai;
    std::optional<QString> dma;

    static constexpr auto fields()
    {
        // The keys do not all follow from the member names: code and the three members after it
        // carry the prefix "contact_code", and diaChiTruSo maps to "dia_chi_truso", with no
        // underscore inside its last part.
        return recordTable("ContactCode", ZARA_FIELD(ContactCode, id, "contact_id"),
                           ZARA_FIELD(ContactCode, code, "contact_code"),
                           ZARA_FIELD(ContactCode, codePhone, "contact_code_phone"),
                           ZARA_FIELD(ContactCode, codeName, "contact_code_name"),
                           ZARA_FIELD(ContactCode, codeDescription, "contact_code_description"),
                           ZARA_FIELD(ContactCode, diaChi, "dia_chi"),
                           ZARA_FIELD(ContactCode, loTrinh, "lo_trinh"),
                           ZARA_FIELD(ContactCode, dhnHieu, "dhn_hieu"),
                           ZARA_FIELD(ContactCode, dhnSoThan, "dhn_so_than"),
                           ZARA_FIELD(ContactCode, dhnSize, "dhn_size"),
                           ZARA_FIELD(ContactCode, maSoThue, "ma_so_thue"),
                           ZARA_FIELD(ContactCode, giaBieu, "gia_bieu"),
                           ZARA_FIELD(ContactCode, dinhMuc, "dinh_muc"),
                           ZARA_FIELD(ContactCode, soHopDong, "so_hop_dong"),
                           ZARA_FIELD(ContactCode, diaChiTruSo, "dia_chi_truso"),
                           ZARA_FIELD(ContactCode, ngayGanDhn, "ngay_gan_dhn"),
                           ZARA_FIELD(ContactCode, trangThai, "trang_thai"),
                           ZARA_FIELD(ContactCode, dma, "dma"));
    }
};

} // namespace zara::customers
