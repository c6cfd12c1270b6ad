#pragma once

#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace zara {
class TextController;
}

namespace zara {

// A text field whose drop-down list narrows as the user types: items are maps with "user_name"
// (shown and searched, case ignored) and "user_id" (handed back). The list is a child frame of
// the window, laid over the content under the field; it opens on focus (when there is something
// to show) or on the arrow, and closes on loss of focus, the arrow, a pick and when the field
// goes.
class SearchableDropdown final : public QWidget
{
public:
    SearchableDropdown(TextController *controller, std::function<void()> onClear,
                       const QString &hint, QList<QVariantMap> items,
                       std::function<void(int userId)> onSelected, RelativeUnit size,
                       QWidget *parent = nullptr);
    ~SearchableDropdown() override;

    QLineEdit *field() const { return m_field; }
    bool isOpen() const { return !m_list.isNull(); }
    // The items the list shows now.
    const QList<QVariantMap> &filteredItems() const { return m_filtered; }
    // The open list's frame, or null.
    QWidget *listFrame() const { return m_list; }

    void open();
    void close();
    void toggle();
    // What a tap on a row of the open list does.
    void pick(int row);

    // The items whose "user_name" contains text (case ignored), in their order; an empty text
    // keeps every item that has a "user_name".
    static QList<QVariantMap> filterItems(const QList<QVariantMap> &items, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refilter();
    void rebuildList();

    TextController *m_controller;
    QLineEdit *m_field;
    std::function<void()> m_onClear;
    QList<QVariantMap> m_items;
    QList<QVariantMap> m_filtered;
    std::function<void(int)> m_onSelected;
    RelativeUnit m_size;
    QToolButton *m_arrow;
    QPointer<QWidget> m_list;
};

} // namespace zara
