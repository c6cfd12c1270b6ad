#pragma once

#include "tasks/screens/task_filter_values.h"
#include "tasks/screens/task_screens_deps.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace zara {
class NormalTextField;
class PinnedSections;
class Route;
} // namespace zara

namespace zara::tasks {

// The task list's filter sheet: a customer (picked or created), the task's period, statuses,
// store, assigners, followers, priorities and content, two date ranges, the working-hours kind
// and a related ticket (picked or created). It opens on the criteria applied last; Apply hands
// the criteria map of the chosen values to the list, Reset an empty map, and both close the sheet.
class TaskFilter final : public QWidget
{
public:
    using Apply = std::function<void(const QVariantMap &)>;

    TaskFilter(TaskScreensDeps deps, const QVariantMap &filter, Apply apply,
               QWidget *parent = nullptr);
    ~TaskFilter() override;

    const TaskFilterValues &values() const { return m_values; }

    // Parts a person sees.
    PinnedSections *sections() const { return m_sections; }
    QWidget *actionBar() const { return m_actionBar; }
    QList<QWidget *> actionButtons() const { return m_actionButtons; }
    QWidget *customerTitleIcon() const { return m_customerIcon; }
    QLabel *customerText() const { return m_customerText; }
    QWidget *customerPhone() const { return m_customerPhone; }
    QWidget *customerTrash() const { return m_customerTrash; }
    QLabel *ticketText() const { return m_ticketText; }
    QWidget *ticketTrash() const { return m_ticketTrash; }
    QCheckBox *overtimeBox() const { return m_overtime; }
    QCheckBox *standardBox() const { return m_standard; }
    // The fields of the task information section by title order: period, status, store,
    // assigner, followers, priority, content, deadline from/to, start from/to.
    QList<NormalTextField *> fields() const { return m_fields; }

    void startApplying();
    void resetFilters();
    void showCustomerList();
    void showCustomerCreating();
    void pickTicket();
    void createTicket();
    void onCustomerChosen(const customers::Customer &customer);
    void onTicketChosen(const tickets::Ticket &ticket);
    // Sets a date of a row (0 deadline, 1 start; side 0 from, 1 to), as the date picker does.
    void setDate(int row, int side, const std::optional<QDate> &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActionBar();
    QWidget *sectionHeader(const QString &title, QWidget *left, QWidget *right);
    void renderCustomer();
    void renderTicket();
    void renderFields();
    void renderHours();
    QWidget *dateRow(int row);
    QString *dateText(int row, int side);
    void onScrolled(int offset);
    void finish(const QVariantMap &filter);

    TaskScreensDeps m_deps;
    Apply m_apply;
    TaskFilterValues m_values;
    PinnedSections *m_sections = nullptr;
    QWidget *m_actionBar = nullptr;
    QList<QWidget *> m_actionButtons;
    QWidget *m_customerIcon = nullptr;
    QWidget *m_customerBody = nullptr;
    QLabel *m_customerText = nullptr;
    QWidget *m_customerPhone = nullptr;
    QWidget *m_customerTrash = nullptr;
    QWidget *m_fieldsBody = nullptr;
    QVBoxLayout *m_fieldsColumn = nullptr;
    QWidget *m_fieldsHolder = nullptr;
    QList<NormalTextField *> m_fields;
    QWidget *m_ticketBody = nullptr;
    QLabel *m_ticketText = nullptr;
    QWidget *m_ticketTrash = nullptr;
    QCheckBox *m_overtime = nullptr;
    QCheckBox *m_standard = nullptr;
    QPointer<Route> m_ticketPicker;
    QPointer<Route> m_customerPicker;
};

} // namespace zara::tasks
