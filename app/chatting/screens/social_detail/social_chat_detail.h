#pragma once

#include "chatting/models/conversation_info.h"
#include "chatting/screens/actions/chat_action_toast.h"
#include "chatting/screens/my_chat_text_field.h"
#include "chatting/social_chat_detail/social_chat_detail_model.h"
#include "ui/sizing/relative_unit.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QToolButton;

namespace zara {
class LazyListView;
} // namespace zara

namespace zara::chatting {

class SocialChatBloc;
class SocialChatItem;
class SocialChatCalls;
class SocialChatToolbar;
class TransferChatGroupBloc;
class TransferChatUserBloc;
class VideoThumbLoader;
struct SocialBubbleContext;

// What the social conversation screen is made with.
struct SocialChatDetailDeps
{
    std::shared_ptr<SocialChatCalls> calls;
    std::shared_ptr<SocialChatBloc> list;
    std::shared_ptr<SocialChatDetailShell> shell;
    std::shared_ptr<VideoThumbLoader> thumbs;
    MyChatTextField::Services composer;
    // The staff and group pick lists of the transfer and assign page.
    std::shared_ptr<TransferChatUserBloc> transferUsers;
    std::shared_ptr<TransferChatGroupBloc> transferGroups;
    // Where the actions' outcomes go; empty: the application's toasts.
    ChatActionToast toast;
};

// The screen of one customer conversation: a header with the customer, the message list
// (newest at the bottom) with its placeholders, date chip and scroll-down button, the reply
// strip, the Zalo quota banner and the composer. It follows the conversation's live messages
// and hands its messages to the conversation list when it closes.
class SocialChatDetail final : public QWidget
{
    Q_OBJECT
public:
    SocialChatDetail(ConversationInfo conversation, SocialChatDetailDeps deps, RelativeUnit sy = {},
                     RelativeUnit sx = {}, QWidget *parent = nullptr);
    ~SocialChatDetail() override;

    SocialChatDetailModel *model() const { return m_model; }
    // Shows another conversation in this screen.
    void reloadWithNewChat(const ConversationInfo &conversation);

    // The parts a person sees.
    LazyListView *list() const { return m_list; }
    MyChatTextField *composer() const { return m_composer; }
    QLabel *nameLabel() const { return m_name; }
    QComboBox *phoneSelector() const { return m_phones; }
    QWidget *replyStrip() const { return m_replyStrip; }
    QLabel *replyTitle() const { return m_replyTitle; }
    QLabel *replyBody() const { return m_replyBody; }
    // The picture of a picture being answered; null otherwise.
    QLabel *replyThumbnail() const { return m_replyThumb; }
    QWidget *quotaBanner() const { return m_banner; }
    QLabel *quotaText() const { return m_bannerText; }
    QWidget *placeholder() const { return m_placeholder; }
    QToolButton *scrollDownButton() const { return m_scrollDown; }
    QLabel *dateChip() const { return m_chip; }
    SocialChatItem *bubbleAt(int index) const;
    SocialChatToolbar *toolbar() const { return m_toolbar; }

    const SocialChatDetailDeps &deps() const { return m_deps; }
    ChatActionToast toaster() const { return orAppToast(m_deps.toast); }
    void toast(const QString &text, bool success) const { toaster()(text, success); }
    // The position of the chosen phone among the shown phones (the first when none was chosen),
    // or -1 without phones.
    int selectedPhoneIndex() const;
    // A fresh screen for the conversation takes this one's place (after a lock or an unlock).
    void replaceWith(const ConversationInfo &conversation);
    // Opens the customer-link page; a link made there is reported by a toast.
    void openLinkToCustomer();
    QToolButton *linkButton() const { return m_link; }
    // Opens the ZNS customer list in select mode; true from it toasts the assignment.
    void openZnsCustomers();
    QToolButton *znsButton() const { return m_zns; }
    // Leaves the conversation: the tab bar comes back and the screen is popped.
    void goBack();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onChanged();
    void buildHeader(QWidget *header);
    void refreshHeader();
    void refreshList();
    void refreshReplyStrip();
    void refreshBanner();
    void onScrolled();
    void onQuote(const ConversationDetail &quoted);
    QWidget *buildRow(int index);
    QList<ConversationDetail> rows() const;
    bool rowsFromCache() const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    SocialChatDetailDeps m_deps;
    SocialChatDetailModel *m_model = nullptr;
    std::shared_ptr<SocialBubbleContext> m_bubbles;
    QLabel *m_name = nullptr;
    QComboBox *m_phones = nullptr;
    QToolButton *m_menu = nullptr;
    QToolButton *m_link = nullptr;
    QToolButton *m_zns = nullptr;
    SocialChatToolbar *m_toolbar = nullptr;
    int m_selectedPhoneIndex = -1;
    QWidget *m_area = nullptr;
    LazyListView *m_list = nullptr;
    QWidget *m_placeholder = nullptr;
    QWidget *m_replyStrip = nullptr;
    QLabel *m_replyTitle = nullptr;
    QLabel *m_replyBody = nullptr;
    QHBoxLayout *m_replyThumbSlot = nullptr;
    QPointer<QLabel> m_replyThumb;
    QWidget *m_banner = nullptr;
    QLabel *m_bannerText = nullptr;
    QToolButton *m_scrollDown = nullptr;
    QLabel *m_chip = nullptr;
    MyChatTextField *m_composer = nullptr;
    QList<ConversationDetail> m_shownRows;
    bool m_shownLoadingRow = false;
    bool m_firstShow = true;
};

} // namespace zara::chatting
