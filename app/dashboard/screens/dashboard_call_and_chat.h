#pragma once

#include "data/models/personal_dashboard_data.h"

#include <QDate>
#include <QWidget>
#include <memory>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace zara::dashboard {

class DetailCallBloc;
class DetailChatBloc;

// Today's call and chat figures at the top of the home body: the call-in and call-out cards
// (switched by "callin" and "callout") beside the chat card ("socialChat"); nothing at all when
// all three are off. It finds the two statistics state machines in the registry above it and
// asks each for the day once, when it is first shown.
class DashboardCallAndChat final : public QWidget
{
public:
    explicit DashboardCallAndChat(const PersonalDashboardData &flags,
                                  QDate today = QDate::currentDate(), QWidget *parent = nullptr);
    ~DashboardCallAndChat() override;

    bool showsCalls() const { return m_callIn || m_callOut; }
    bool showsChat() const { return m_chat; }

    // Whether a flag of the personal dashboard is on: exactly "1".
    static bool isOn(const QString &flag) { return flag == QLatin1String("1"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void showCalls();
    void showChat();

    bool m_callIn;
    bool m_callOut;
    bool m_chat;
    QDate m_today;
    bool m_started = false;
    std::shared_ptr<DetailCallBloc> m_callBloc;
    std::shared_ptr<DetailChatBloc> m_chatBloc;
    QWidget *m_callColumn = nullptr;
    QWidget *m_chatCard = nullptr;
};

} // namespace zara::dashboard
