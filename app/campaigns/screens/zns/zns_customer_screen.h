#pragma once

#include "campaigns/screens/zns/zns_screens.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace zara {
class PullToRefresh;
}

namespace zara::campaigns {

class ZnsCustomerItem;

// The customers who sent a ZNS connection, searched by name among the rows loaded and paged
// as the list nears its end. List mode (Home's ZNS tab) has no title bar; select mode (opened
// from a social conversation) has "Chọn khách hàng" with a back arrow, and closes with true once
// a row linked its customer. Opening asks for the first page again.
class ZnsCustomerScreen final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        qint64 conversationId = 0;
        QString conversationName;
        bool isSelectMode = false;
    };

    ZnsCustomerScreen(ZnsScreensDeps deps, Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    QLabel *totalLabel() const { return m_total; }
    QLineEdit *searchField() const { return m_search; }
    QWidget *titleBar() const { return m_titleBar; }
    QScrollArea *listArea() const { return m_scroll; }
    // "rows", "loading" or "noData".
    QString listKind() const { return m_listKind; }
    QList<ZnsCustomerItem *> rows() const { return m_rows; }
    // The spinner row under the rows while a further page loads.
    QWidget *moreSpinner() const { return m_moreSpinner; }
    QLabel *noDataLabel() const { return m_noData; }
    PullToRefresh *pullToRefresh() const { return m_pull; }

    // What the search icon does: searches the text and leaves the field, or takes focus when
    // the field is empty.
    void tapSearchIcon();
    void clearSearch();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    void onScrolled();

    ZnsScreensDeps m_deps;
    Params m_params;
    bool m_vietnamese = true;
    QWidget *m_titleBar = nullptr;
    QLabel *m_total = nullptr;
    QLineEdit *m_search = nullptr;
    QAction *m_clear = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    PullToRefresh *m_pull = nullptr;
    QString m_listKind;
    QList<ZnsCustomerItem *> m_rows;
    QWidget *m_moreSpinner = nullptr;
    QLabel *m_noData = nullptr;
    QPixmap m_background;
    QSize m_backgroundSize;
};

} // namespace zara::campaigns
