#pragma once

#include "data/models/language_type.h"
#include "tasks/models/task_calendar.h"
#include "ui/calendar/scheduling_calendar.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace zara::tasks {

class TaskCalendarCacheBloc;
class TaskCalendarShell;
class TaskCalendarSource;
class TaskCalendarReading;

// What the task schedule page works with.
struct MyTaskCalendarDeps
{
    std::shared_ptr<TaskCalendarReading> reading; // the tasks it shows and opens
    std::shared_ptr<TaskCalendarCacheBloc> cache;
    std::shared_ptr<TaskCalendarShell> shell;
    LanguageType language = LanguageType::en;
    // The current time (the end field's maximum, today's 07:00); the wall clock when unset.
    std::function<QDateTime()> now;
};

// The task schedule page: the tasks of a date range on the scheduling calendar, under a bar
// whose two date fields pick the range and whose check button loads it. It opens with the
// cached tasks and range, loads once, and gives the shown tasks back to the cache when it
// leaves. One tapped task opens its information; a cell of several opens the slot sheet.
// Created and updated tasks of the app-wide bus show at once.
class MyTaskCalendar final : public QWidget
{
public:
    explicit MyTaskCalendar(MyTaskCalendarDeps deps, QWidget *parent = nullptr);
    ~MyTaskCalendar() override;

    // What the page shows and loads.
    const QList<TaskCalendar> &tasks() const { return m_tasks; }
    QDateTime currentStartDate() const { return m_currentStartDate; }
    QDateTime currentEndDate() const { return m_currentEndDate; }
    QDateTime pickedStartDate() const { return m_startDate; }
    QDateTime pickedEndDate() const { return m_endDate; }
    bool isLoading() const { return m_loading; }

    // Parts a person sees (null before the first frame).
    SchedulingCalendar *calendar() const { return m_calendar; }
    NormalTextField *startField() const { return m_startField; }
    NormalTextField *endField() const { return m_endField; }
    // The status place's content: null when it shows something else.
    QWidget *checkButton() const { return m_check; }
    QWidget *busyIndicator() const { return m_busy; }
    QWidget *addButton() const { return m_add; }

    // The picked range, as the date fields report it.
    void pickStart(const std::optional<QDateTime> &date);
    void pickEnd(const std::optional<QDateTime> &date);
    // Loads the picked range (what the check button does).
    void load();
    // What a tap on the calendar does.
    void onTap(const CalendarTapDetails &details);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *buildActions(const RelativeUnit &sy);
    NormalTextField *makeStartField(const QDateTime &shown);
    NormalTextField *makeEndField(const QDateTime &shown);
    void replaceField(QPointer<NormalTextField> &field, NormalTextField *made);
    void refreshStatus();
    void refreshSource();
    void paintCell(QPainter &painter, const QRectF &rect, const QList<int> &indexes);
    void goToTask(int id);
    void save();
    void showSevenToday();
    QDateTime now() const;

    MyTaskCalendarDeps m_deps;
    QList<TaskCalendar> m_tasks;
    std::shared_ptr<TaskCalendarSource> m_source;
    // The cards' fonts and each task's time line, made once per list.
    struct CellLooks
    {
        QFont title;
        QFont line;
        QFontMetricsF titleMetrics;
        QFontMetricsF lineMetrics;
    };
    std::unique_ptr<CellLooks> m_looks;
    QStringList m_lines;
    QDateTime m_currentStartDate;
    QDateTime m_currentEndDate;
    QDateTime m_startDate;
    QDateTime m_endDate;
    bool m_loading = false;
    bool m_built = false;
    bool m_opened = false;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QPointer<SchedulingCalendar> m_calendar;
    QPointer<NormalTextField> m_startField;
    QPointer<NormalTextField> m_endField;
    QPointer<QWidget> m_bar;
    QPointer<MyAnimatedSwitcher> m_status;
    enum class StatusKind { unset, busy, none, check } m_statusKind = StatusKind::unset;
    QPointer<QWidget> m_check;
    QPointer<QWidget> m_busy;
    QPointer<QWidget> m_add;
};

} // namespace zara::tasks
