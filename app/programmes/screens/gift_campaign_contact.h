#pragma once

#include "programmes/gifts/gift_campaign_model.h"
#include "programmes/screens/programme_screens_deps.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zara::programmes {

class ProgrammeTexts;
class TapArea;

// "Danh sách liên hệ" / "Contact List": the hand-outs of one campaign, one row each (number,
// customer, masked phone, items), filtered by the customer's name, the store and the staff member
// who recorded it. A tap on a row unfolds its products, gift date and notes; one row is open at a
// time, remembered by its position.
class GiftCampaignContact final : public QWidget
{
    Q_OBJECT

public:
    GiftCampaignContact(ProgrammeScreensDeps deps, qint64 campaignId, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    // Null while hidden (one store, no recorder, or nothing loaded).
    QComboBox *storeFilter() const;
    QComboBox *ownerFilter() const;
    // What the table area shows: "empty", "spinner", "noData", "error" or "table".
    QString tableKind() const { return m_tableKind; }
    // The rows shown now, and the texts of their four cells.
    const QList<TapArea *> &rows() const { return m_rows; }
    QStringList rowCells(int row) const;
    int openRow() const { return m_openRow; }
    // The open row's detail, or null.
    QWidget *detail() const { return m_detail; }

    void toggleRow(int row);
    void clearSearch();

private:
    void onState();
    void buildFilters(const GiftCampaignData &campaign);
    void applyFilter();
    void renderTable();

    ProgrammeScreensDeps m_deps;
    const ProgrammeTexts &m_texts;
    QLineEdit *m_search = nullptr;
    QWidget *m_filters = nullptr;
    QComboBox *m_stores = nullptr;
    QComboBox *m_owners = nullptr;
    QVBoxLayout *m_table = nullptr;
    QList<ProcessLog> m_all;
    QList<ProcessLog> m_shown;
    std::optional<qint64> m_store;
    std::optional<QString> m_owner;
    int m_openRow = -1;
    QString m_tableKind;
    QList<TapArea *> m_rows;
    QWidget *m_detail = nullptr;
};

} // namespace zara::programmes
