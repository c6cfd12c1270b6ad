#pragma once

#include "programmes/gifts/gift_campaign_figures.h"
#include "programmes/screens/programme_screens_deps.h"

#include <QDate>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zara::programmes {

class ProgrammeTexts;
class TapArea;

// One campaign of the list: name and code (the block that opens the recipients), the dates with
// the end date coloured by how near it is, and for the user's stores the gifts handed out, the
// add button and the stores with what is left of their quotas; an open store shows its products.
class GiftCampaignCard final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> openRecipients;
        std::function<void()> openHandover;
        std::function<void(int store)> toggleStore;
    };

    GiftCampaignCard(const GiftCampaignData &campaign, const CampaignFigures &figures,
                     int openStore, bool animateOpen, const QDate &today,
                     const ProgrammeTexts &texts, Actions actions, QWidget *parent = nullptr);

    TapArea *nameBlock() const { return m_nameBlock; }
    QLabel *endDateLabel() const { return m_endDate; }
    // Null for a card without the user's stores.
    QPushButton *addButton() const { return m_add; }
    QLabel *giftCount() const { return m_giftCount; }
    QLabel *storeTotals() const { return m_storeTotals; }
    const QList<TapArea *> &storeEntries() const { return m_storeEntries; }
    // The open store's product list, or null; a store opened by a tap grows to 25 px per
    // product over 300 ms.
    QScrollArea *productList() const { return m_products; }

private:
    TapArea *m_nameBlock = nullptr;
    QLabel *m_endDate = nullptr;
    QPushButton *m_add = nullptr;
    QLabel *m_giftCount = nullptr;
    QLabel *m_storeTotals = nullptr;
    QList<TapArea *> m_storeEntries;
    QScrollArea *m_products = nullptr;
};

// "Chương trình tặng quà" / "Gift campaign": every gift campaign as a card, restricted to the
// stores of the signed-in user. It asks for the stores and the campaigns when it opens and again
// whenever the handover form it opened closes. At most one store entry is open, across cards.
class GiftListCampaign final : public QWidget
{
    Q_OBJECT

public:
    explicit GiftListCampaign(ProgrammeScreensDeps deps, QWidget *parent = nullptr);

    // What the body shows: "empty", "spinner", "noData", "error" or "cards".
    QString bodyKind() const { return m_bodyKind; }
    QList<GiftCampaignCard *> cards() const { return m_cards; }
    QPushButton *reloadButton() const { return m_reload; }
    // "card-store" of the open store entry, or empty.
    QString openStoreKey() const { return m_openKey; }
    void setToday(const QDate &today);

    void toggleStore(int card, int store);
    // The name block's tap: the recipients of the card's campaign, when online.
    void openRecipients(int card);
    // The add button's tap: the handover form for the card's stores.
    void openHandover(int card);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    QCoro::Task<> recipientsWhenOnline(qint64 campaignId);
    QCoro::Task<> handoverThenRefresh(QList<CampaignStore> stores, qint64 campaignId);

    ProgrammeScreensDeps m_deps;
    const ProgrammeTexts &m_texts;
    QList<qint64> m_storeIds;
    QString m_openKey;
    bool m_justOpened = false; // the open entry grows to its height once
    QDate m_today;
    QString m_bodyKind;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_reload = nullptr;
    QList<GiftCampaignCard *> m_cards;
};

} // namespace zara::programmes
