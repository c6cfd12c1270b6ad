#pragma once

#include "campaigns/call_list/customer_list_records.h"
#include "campaigns/screens/campaign_screens_deps.h"
#include "campaigns/status_filter/filter_call_status.h"

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zara {
class LazyListView;
class PullToRefresh;
class SearchableDropdown;
class TextController;
} // namespace zara

namespace zara::campaigns {

class CampaignBcItemProcess;

// The call list of one outbound campaign: its phone stocks, searched, filtered by store, store
// employee and call-result status, paged as the list nears its end (rows are built for the
// visible area only). With the answer's button_search the user ticks rows and hands them to the
// transfer screen; in a locked campaign, without button_assign, the selection button offers the
// request to reopen it instead. Ticks are held by phone-stock id: select-all takes the rows
// listed, and a search or a filter that replaces the list clears them; after a reload the ticks
// of the rows still listed stay.
class CustomerListScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        qint64 campaignId = 0;
        // A campaign closed for transfers; none counts as open.
        std::optional<bool> locked;
        // The list opens filtered by this call-result status, and a refresh repeats it.
        std::optional<qint64> callResultStatus;
    };

    CustomerListScreen(CampaignScreensDeps deps, Params params, QWidget *parent = nullptr);
    ~CustomerListScreen() override;

    const Params &params() const { return m_params; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *filterButton() const { return m_filterButton; }
    QPushButton *selectionButton() const { return m_selectButton; }
    QWidget *filterPanel() const { return m_filterPanel; }
    SearchableDropdown *storeField() const { return m_storeField; }
    SearchableDropdown *employeeField() const { return m_employeeField; }
    QComboBox *statusMenu() const { return m_statusMenu; }
    QCheckBox *selectAllBox() const { return m_selectAll; }
    LazyListView *list() const { return m_list; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    // "loading", "noData" or "rows".
    QString listKind() const { return m_listKind; }
    // The rows listed, read from the list's state (the screen keeps no copy of them).
    const QList<CustomerDataList> &rows() const;
    // The row widget at a position while it is built, else null.
    CampaignBcItemProcess *rowAt(int index) const;
    bool selectionMode() const { return m_selectionMode; }
    bool allTicked() const { return m_allTicked; }
    // The ticked phone stocks in the order they were ticked: what a transfer takes.
    const QList<qint64> &selection() const { return m_selection; }
    bool isTicked(const CustomerDataList &row) const;
    std::optional<qint64> expandedRow() const { return m_expanded; }
    // The page value of the last load-more event sent.
    std::optional<qint64> lastPageAsked() const { return m_lastPageAsked; }

    // What a person does on the screen.
    void tapSearchIcon();
    void clearSearch();
    void toggleFilterPanel();
    void pressSelectionButton();
    void tickAll(bool ticked);
    void chooseStatus(int entry);
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildSearchRow(QVBoxLayout *column);
    void buildFilterPanel();
    void rebuildStoreField();
    void rebuildEmployeeField();
    void rebuildStatusMenu();
    void render();
    void updateRowsOf(const QList<CustomerDataList> &rows);
    void refreshBuiltRows();
    void refreshRowOf(std::optional<qint64> id);
    QWidget *makeRow(int index);
    void onScrolled();
    void clearSelection();
    void tick(std::optional<qint64> id, bool ticked);
    void afterTickToggle();
    void toggleExpanded(std::optional<qint64> id);
    void updateSelectionButton();
    QCoro::Task<> selectionButtonPressed();
    QCoro::Task<> loadStores();
    void openTransfer();
    void showLockedDialog();
    void sendOpeningEvent();

    CampaignScreensDeps m_deps;
    Params m_params;
    bool m_vietnamese = true;
    QLineEdit *m_search = nullptr;
    QAction *m_clear = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_selectButton = nullptr;
    QWidget *m_filterPanel = nullptr;
    QVBoxLayout *m_filterLayout = nullptr;
    QWidget *m_storeHolder = nullptr;
    QWidget *m_employeeHolder = nullptr;
    SearchableDropdown *m_storeField = nullptr;
    SearchableDropdown *m_employeeField = nullptr;
    TextController *m_storeText = nullptr;
    TextController *m_employeeText = nullptr;
    QComboBox *m_statusMenu = nullptr;
    QCheckBox *m_selectAll = nullptr;
    LazyListView *m_list = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_noData = nullptr;
    QWidget *m_spinner = nullptr;
    PullToRefresh *m_pull = nullptr;
    QString m_listKind;
    bool m_buttonSearch = false;
    bool m_buttonAssign = false;
    bool m_selectionMode = false;
    bool m_allTicked = false;
    QList<qint64> m_selection;
    std::optional<qint64> m_expanded;
    QList<IdName> m_stores;
    qint64 m_chosenStore = 0;
    std::optional<FilterCallStatusItem> m_chosenStatus;
    QList<FilterCallStatusItem> m_statuses;
    std::optional<qint64> m_lastPageAsked;
    bool m_busy = false;
    QPixmap m_background;
    QSize m_backgroundSize;
};

} // namespace zara::campaigns
