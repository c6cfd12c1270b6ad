#pragma once

#include "campaigns/list/campaign.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QTimer;

namespace zara::campaigns {

class CampaignCountCalls;
class CampaignTexts;

// Three dots that swell in turn (one cycle every 1400 ms), moving only while shown.
class BounceDots final : public QWidget
{
public:
    explicit BounceDots(int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    QElapsedTimer m_clock;
    QTimer *m_ticker;
};

// A card's counts: "success / total", bouncing dots in place of each number while they load,
// and "N / A" when the load failed and the listed counts are both 0.
class CampaignCountArea final : public QWidget
{
public:
    explicit CampaignCountArea(QWidget *parent = nullptr);

    void showCount(const Count &count);
    void showLoading();
    void showUnavailable();
    bool isLoading() const { return m_loading; }
    // What a person reads: "3 / 10", "N / A", or "… / …" while loading.
    QString text() const;

private:
    void setLoading(bool loading);

    bool m_loading = false;
    QLabel *m_success;
    QLabel *m_total;
    BounceDots *m_successDots;
    BounceDots *m_totalDots;
};

// One campaign of the older list: "[id] - name", the creator and the processor (a tap opens the
// staff profile), the type and template, the creation and processing dates, and at the bottom
// the status badge and the counts. After its first frame it fetches its counts once and hands a
// fetched count to onCount; a failure shows the listed counts, or N / A when they are 0 and 0.
class CampaignInfoCard final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(const User &)> viewUser;
        std::function<void(qint64 campaignId, const Count &)> onCount;
    };

    CampaignInfoCard(const Campaign &campaign, std::shared_ptr<CampaignCountCalls> counts,
                     const CampaignTexts &texts, Actions actions, QWidget *parent = nullptr);

    qint64 campaignId() const { return m_campaign.id; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *creatorLabel() const { return m_creator; }
    QLabel *processorLabel() const { return m_processor; }
    QLabel *typeLabel() const { return m_type; }
    QLabel *createdLabel() const { return m_created; }
    QLabel *processedLabel() const { return m_processed; }
    QLabel *statusBadge() const { return m_status; }
    CampaignCountArea *countArea() const { return m_counts; }
    // The badge colour, 0xAARRGGBB.
    QRgb statusColour() const { return m_statusColour; }
    // Whether the card's one count request has ended.
    bool countSettled() const { return m_settled; }

    // The date as the card shows it: the local day of seconds since the epoch, "dd-MM-yyyy".
    static QString dateText(qint64 secondsSinceEpoch);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> fetchCount();

    Campaign m_campaign;
    std::shared_ptr<CampaignCountCalls> m_countCalls;
    Actions m_actions;
    bool m_started = false;
    bool m_settled = false;
    QRgb m_statusColour = 0;
    QLabel *m_name = nullptr;
    QLabel *m_creator = nullptr;
    QLabel *m_processor = nullptr;
    QLabel *m_type = nullptr;
    QLabel *m_created = nullptr;
    QLabel *m_processed = nullptr;
    QLabel *m_status = nullptr;
    CampaignCountArea *m_counts = nullptr;
};

// The stand-in of a card while the list loads: shimmering bars in the card's shape.
class CampaignShimmer final : public QWidget
{
public:
    explicit CampaignShimmer(QWidget *parent = nullptr);
};

} // namespace zara::campaigns
