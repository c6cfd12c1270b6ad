#pragma once

#include "chatting/screens/user/staff_profile_shell.h"
#include "data/models/user_info.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zara::chatting {

class InternalChatBloc;
class StaffProfileReading;
struct InternalChatState;

struct UserDetailDeps
{
    std::shared_ptr<StaffProfileReading> reading; // the profile it loads
    std::shared_ptr<InternalChatBloc> chats;
    std::shared_ptr<StaffProfileShell> shell;
};

// The profile of one colleague: avatar, name and username, the chat, call, ticket and task
// buttons, the call numbers, the organisational details and the group's leaders. It draws what
// the opener knew at once, loads the profile once after its first frame, and closes itself with
// a failure toast when that load fails.
class UserDetail final : public QWidget
{
public:
    struct Args
    {
        int userId = -1;
        QString fullName;
        QString username;
        QString avatar;
        std::optional<QString> tag;
    };

    UserDetail(UserDetailDeps deps, Args args, QWidget *parent = nullptr);
    ~UserDetail() override;

    const Args &args() const { return m_args; }
    const std::optional<UserInfo> &userInfo() const { return m_userInfo; }
    bool isOpeningChat() const { return m_isOpeningChat; }

    // The number the call button dials: the first of extension alias, extension, phone that is
    // not empty; none when all are empty.
    static std::optional<QString> firstNumber(const UserInfo &info);

    // Parts a person sees (null before the first show). The chat and call buttons are null on
    // the signed-in user's own profile.
    QLabel *nameLabel() const { return m_name; }
    QLabel *usernameLabel() const { return m_username; }
    SameColorIconButton *chatButton() const { return m_chat; }
    SameColorIconButton *callButton() const { return m_call; }
    SameColorIconButton *ticketButton() const { return m_ticket; }
    SameColorIconButton *taskButton() const { return m_task; }
    // The value labels of the call information rows (alias, extension, phone) and of the
    // information rows (role, email, organisation, unit, group); empty while loading.
    QList<QLabel *> callValues() const;
    QList<QLabel *> infoValues() const;
    // The leader rows (empty while loading or with no leaders).
    QList<QWidget *> leaderRows() const;
    // The header over the page (names and buttons) and how far it has collapsed: 0 in full,
    // 1 once the sections have scrolled beneath it by the buttons' height.
    QWidget *header() const { return m_header; }
    double headerProgress() const { return m_headerProgress; }
    QScrollArea *scrollArea() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void rebuildButtons();
    void renderContent();
    QWidget *renderCallInfo();
    QWidget *renderInfo();
    QWidget *renderManager();
    QWidget *renderLoading(double widthFactor);
    QWidget *labelled(const QString &label, QWidget *value);
    QLabel *valueLabel(const QString &value, bool callable);
    void followScroll(int offset);
    void placeHeader();
    QCoro::Task<> getUserInfo();
    void listener(const InternalChatState &state);
    void callTap();
    void call(const QString &number);
    void directChat();
    void openTicketCreating();
    void openTaskCreating();
    void openLeader(const ChatUser &leader);
    void scrollToTop();
    void goBack();
    bool isOwnProfile() const;
    bool hasNumbers() const;

    UserDetailDeps m_deps;
    Args m_args;
    std::optional<UserInfo> m_userInfo;
    bool m_isOpeningChat = false;
    bool m_built = false;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_strip;
    QPointer<MyNetworkAvatar> m_avatar;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_headerSpace;
    QPointer<QWidget> m_names;
    QPointer<QGraphicsOpacityEffect> m_buttonFade;
    QPointer<QWidget> m_back;
    double m_headerProgress = 0;
    QPointer<QLabel> m_name;
    QPointer<QLabel> m_username;
    QPointer<QWidget> m_buttonRow;
    QPointer<SameColorIconButton> m_chat;
    QPointer<SameColorIconButton> m_call;
    QPointer<SameColorIconButton> m_ticket;
    QPointer<SameColorIconButton> m_task;
    QPointer<QWidget> m_sections;
    QPointer<QWidget> m_callSection;
    QPointer<QWidget> m_infoSection;
    QPointer<QWidget> m_leaderSection;
};

} // namespace zara::chatting
