#pragma once

#include "ui/sizing/relative_unit.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace zara {

enum class FilterButtonType { ticket, task };

// The filter icon beside the search field of the ticket and task lists: orange with a count
// bubble while criteria are set, white otherwise. A tap opens the list's filter sheet with the
// current criteria; what the sheet applies goes to the list first, then becomes the button's.
class FilterButton final : public QWidget
{
public:
    using Apply = std::function<void(const QVariantMap &)>;
    // Opens the filter sheet: current criteria, the apply callback, the list's type.
    using Opener = std::function<void(QWidget *context, const QVariantMap &current, Apply apply,
                                      FilterButtonType type)>;

    // Without an opener the filter sheet of the dashboard's launcher opens.
    FilterButton(RelativeUnit size, FilterButtonType type, Apply onChanged, Opener opener = {},
                 QWidget *parent = nullptr);

    const QVariantMap &filter() const { return m_filter; }
    // What the filter sheet calls with the criteria it applies.
    void apply(const QVariantMap &filter);
    // The bubble's text: the number of criteria, empty with none.
    QString bubbleText() const;
    bool isTinted() const { return !m_filter.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    RelativeUnit m_size;
    FilterButtonType m_type;
    Apply m_onChanged;
    Opener m_opener;
    QVariantMap m_filter;
};

} // namespace zara
