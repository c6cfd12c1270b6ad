/*
 * Builds a scrollable text list in one of three forms, chosen once in the constructor: placeholder
 * bars, an empty message or the rows. The choice is never revisited, so an owner with new data
 * makes a new widget, as the detail page does after its fetch. Only the empty message changes
 * later, being read again at each show.
 */
#include "customers/screens/customer_entries.h"

#include "customers/screens/customer_page.h"
#include "customers/screens/customer_rule.h"
#include "customers/screens/customer_screen_texts.h"
#include "customers/screens/customers_style.h"
#include "ui/images/shimmer_bar.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::customers {

CustomerEntries::CustomerEntries(const RelativeUnit &sy, const RelativeUnit &sx,
                                 std::optional<QStringList> entries, bool shownEmpty,
                                 CustomerText empty, ScrollController *controller, QWidget *parent)
    : QWidget(parent)
    , m_area(CustomerPage::fillWithScrollArea(this))
    , m_emptyText(empty)
{
    using namespace customers_style;
    // The controller is optional; without one the area scrolls on its own.
    if (controller)
        controller->attach(m_area);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    const int side = int(sx(entriesSide));
    // Tested first, so absent entries show the placeholder even if shownEmpty is set.
    if (!entries) {
        m_loading = true;
        column->setContentsMargins(side, int(sy(placeholderTop)), side, int(sy(placeholderTop)));
        column->setSpacing(int(sy(entriesGap)));
        column->addWidget(new ShimmerBar(sy, 0.8));
        column->addWidget(new CustomerRule(sy));
        column->addWidget(new ShimmerBar(sy, 0.6));
        column->addStretch(1);
    } else if (shownEmpty) {
        column->setContentsMargins(0, 0, 0, 0);
        m_empty = new ErrorView({{}, {}, customerTexts(parent).text(m_emptyText), nullptr}, sy, sx);
        column->addWidget(m_empty, 1);
    } else {
        m_rows = *entries;
        // The unscaled buttonBottomPx is the same amount the detail page adds under its floating
        // button, leaving extra room below the last row.
        column->setContentsMargins(side, int(sy(entriesTop)), side,
                                   int(sy(entriesBottom)) + buttonBottomPx);
        column->setSpacing(int(sy(entriesGap)));
        for (int i = 0; i < m_rows.size(); ++i) {
            // Rules go between rows only: three entries get two rules, one entry gets none.
            if (i > 0)
                column->addWidget(new CustomerRule(sy));
            auto *row = new PlainLabel(m_rows[i]);
            row->setObjectName(QStringLiteral("CustomerEntry"));
            row->setWordWrap(true);
            row->setFont(AppFonts::inter(sy(textSize)));
            row->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(black)));
            column->addWidget(row);
        }
        // Takes up the spare height, so a short list stays at the top instead of spreading out.
        column->addStretch(1);
    }
    // Comes last because QScrollArea needs the content's layout in place before setWidget, which
    // also takes ownership of the content.
    m_area->setWidget(content);
}

void CustomerEntries::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    auto *view = static_cast<ErrorView *>(m_empty);
    // m_empty is set only in the empty form; in the other two the cast yields null and nothing is
    // updated.
    if (view && view->messageLabel())
        view->messageLabel()->setText(customerTexts(this).text(m_emptyText));
}

QStringList CustomerEntries::rows() const
{
    return m_rows;
}

QString CustomerEntries::emptyMessage() const
{
    auto *view = static_cast<ErrorView *>(m_empty);
    return view && view->messageLabel() ? view->messageLabel()->text() : QString();
}

} // namespace zara::customers
