#pragma once

#include <QString>

namespace zara::campaigns {

// The named entries of the campaign screens' text table.
enum class CampaignText {
    approveProgram,
    approve,
    confirmStoreApproval,
    no,
    yes,
    success,
    unachievable,
    approveEmployees,
    reject,
    confirmEmployeeApproval,
    reasonForRejection,
    close,
    send,
    noData,
    program,
    searchHint,
    reload,
    checkOrCreateCampaign,
    createNewCampaign,
    creator,
    owner,
    type,
    creatingDate,
    processingDate,
    noInternet,
    processing,
    updatePhoto,
    photoRequired,
    saveResult,
    choosePicture,
    camera,
    picture,
    editedPhotoNotSaved,
    contactNotes,
    contactResult,
    contactHistory,
    historyId,
    customerName,
    status,
    operation,
    note,
    date,
};

// The campaign screens' text table: a Vietnamese and an English edition; the screens take the
// edition of the dashboard's language.
class CampaignTexts final
{
public:
    static const CampaignTexts &vietnamese();
    static const CampaignTexts &english();
    static const CampaignTexts &of(bool vietnamese)
    {
        return vietnamese ? CampaignTexts::vietnamese() : english();
    }

    QString text(CampaignText entry) const;
    bool isVietnamese() const { return m_vietnamese; }

private:
    explicit CampaignTexts(bool vietnamese)
        : m_vietnamese(vietnamese)
    {
    }

    bool m_vietnamese;
};

} // namespace zara::campaigns
