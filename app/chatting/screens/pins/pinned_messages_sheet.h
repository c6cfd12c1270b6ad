#pragma once

#include "chatting/models/pin_list_model.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace zara {
class UrlLauncher;
}

namespace zara::chatting {

// The pins of one internal conversation in a sheet: the title, a pencil that toggles the edit
// mode, and one card per pin (its content and sender). A tap on a card closes the sheet; a link
// or a file row inside a card opens instead. In edit mode each card has a bin that unpins it and
// closes the sheet at once. The sheet shows what it was given and loads nothing.
class PinnedMessagesSheet final : public QWidget
{
public:
    struct Options
    {
        QList<PinItem> pins;
        RelativeUnit sx = [](double v) { return v; };
        RelativeUnit sy = [](double v) { return v; };
        std::function<void(int chatId, qint64 messageId)> onUnpin;
        std::function<void()> onClose;
        // Null: the application's launcher.
        UrlLauncher *launcher = nullptr;
        // A failure toast; the default shows the kit's toast.
        std::function<void(const QString &text)> failureToast;
    };

    explicit PinnedMessagesSheet(Options options, QWidget *parent = nullptr);

    bool editMode() const { return m_editMode; }
    void setEditMode(bool on);
    QWidget *editButton() const { return m_edit; }
    QLabel *title() const { return m_title; }
    QList<QWidget *> cards() const { return m_cards; }
    // The bins of the cards (hidden outside edit mode).
    QList<QWidget *> binButtons() const { return m_bins; }
    // The text a card shows for a pin: a file row's name and size on two lines, a picture's
    // error text once it failed (empty while the picture shows).
    QString contentText(int index) const;
    // The picture of a picture pin (null for any other pin).
    QWidget *picture(int index) const;
    // The links or file rows of a card, which open instead of closing.
    QList<QWidget *> openers(int index) const;

    // A text body reduced for the card: line breaks kept, bold and italic as marks, other tags
    // dropped.
    static QString reduced(const QString &content);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *card(const PinItem &pin, int index);
    QWidget *content(const PinItem &pin, int index);
    QWidget *pictureContent(const PinItem &pin, int index);
    QWidget *fileRow(const PinItem &pin, int index);
    QWidget *contentOf(int index) const;
    // How wide a card's text may grow: 72 % of the window.
    int textRoom() const;
    void open(const QString &link);
    void close();

    Options m_options;
    bool m_editMode = false;
    QPointer<QWidget> m_edit;
    QPointer<QLabel> m_title;
    QList<QWidget *> m_cards;
    QList<QWidget *> m_bins;
};

} // namespace zara::chatting
