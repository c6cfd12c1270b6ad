#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zara {
class AuthenticationBloc;
class MyNetworkAvatar;
} // namespace zara

namespace zara::menu {

// The frame of the account pages pushed from the menu: a title bar with the back arrow (closes
// the page) and the title, then a scrolling body with the signed-in user's avatar, which shrinks
// and fades as the body scrolls, the full name and username (both following the session), and
// the white card that holds the page's own content.
class AccountPageFrame : public QWidget
{
    Q_OBJECT
public:
    AccountPageFrame(const QString &title, std::shared_ptr<AuthenticationBloc> session,
                     QWidget *parent = nullptr);

    // Where the page puts its content.
    QVBoxLayout *cardLayout() const { return m_cardLayout; }
    QWidget *card() const { return m_card; }
    QLabel *fullNameLabel() const { return m_fullName; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // Closes the page (its route), as the back arrow does.
    void closePage();

protected:
    void paintEvent(QPaintEvent *event) override;

    std::shared_ptr<AuthenticationBloc> m_session;

private:
    void showUser();
    void onScrolled(int value);

    MyNetworkAvatar *m_avatar = nullptr;
    QWidget *m_avatarBox = nullptr;
    QLabel *m_fullName = nullptr;
    QLabel *m_username = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_card = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
};

} // namespace zara::menu
