#pragma once

#include "customers/customer_state.h"
#include "customers/screens/customer_screens_deps.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/sizing/relative_unit.h"
#include "ui/text_fields/search_text_field.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace zara {
class LazyListView;
class ScrollController;
} // namespace zara

namespace zara::customers {

class CustomerInfoCard;

// All CRM customers, page by page, with keyword search, loading on scroll, pull-to-refresh and
// the add button: a full page from the statistics page (list mode), or the customer picker of
// the forms in a sheet (picker mode, no title bar, the search field at once). It shows the state
// of CustomerBloc and sends it events; a tapped customer opens its detail page, or in picker
// mode goes to the chooser and nothing else happens. A further page adds rows to a lazy list:
// cards are made only for the customers near the viewport.
class CustomerList final : public QWidget
{
public:
    struct Options
    {
        bool isPicker = false;
        std::function<void(const Customer &)> onCustomerChosen;
        // The sheet's scroll position; the list makes its own when null.
        ScrollController *scrollController = nullptr;
    };

    CustomerList(CustomerScreensDeps deps, Options options, QWidget *parent = nullptr);
    // Clears the search in the state machine.
    ~CustomerList() override;

    // Parts a person sees (null before the first show or when not shown).
    LazyListView *listArea() const { return m_area; }
    // The customers the list holds (shown or not yet made).
    int rowCount() const { return m_shownCount; }
    SearchTextField *searchField() const { return m_search; }
    QWidget *emptyView() const { return m_empty; }
    UtilsButton *addButton() const { return m_add; }
    QWidget *searchAction() const { return m_searchAction; }
    // The cards made now (those near the viewport), in list order.
    QList<CustomerInfoCard *> cards() const;
    int shimmerCount() const;
    const QString &keyword() const { return m_keyword; }
    bool isEndOfList() const { return m_endOfList; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *buildActions(const RelativeUnit &sy);
    void render(const CustomerState &state);
    void renderRows(const QList<Customer> &shown, bool showsSearch, bool loadingRow);
    void renderEmpty();
    void clearRows();
    void onScrolled();
    void search(const QString &text);
    void refresh();
    void customerTapped(const Customer &customer);
    QWidget *makeCard(int index);
    // The list the rows show, read from the machine's state (the list keeps no copy of it).
    const QList<Customer> &shownList() const;
    void startSearching();
    void scrollToTop();
    void placeAddButton();

    CustomerScreensDeps m_deps;
    Options m_options;
    bool m_built = false;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QString m_keyword;
    bool m_searchOpened = false;
    bool m_endOfList = false;
    QPointer<QWidget> m_body;
    QPointer<LazyListView> m_area;
    QPointer<QWidget> m_rows;
    QVBoxLayout *m_rowsLayout = nullptr;
    QPointer<SearchTextField> m_search;
    QPointer<QWidget> m_empty;
    QPointer<UtilsButton> m_add;
    QPointer<QWidget> m_searchAction;
    // The rows shown: of the search or of the plain list, how many, and their two ends (a list
    // that keeps them and grows has had a page appended).
    bool m_showsSearch = false;
    int m_shownCount = 0;
    Customer m_firstShown;
    Customer m_lastShown;
    QPointer<QWidget> m_loadingRow;
};

} // namespace zara::customers
