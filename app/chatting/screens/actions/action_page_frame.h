#pragma once

#include "chatting/localization/chat_text_table.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLayout;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zara::chatting {

// The frame of the pages opened over a conversation: a background picture, a title bar over the
// top whose chevron closes the page, and a body that starts 70 units below the top and scrolls
// as a whole.
class ActionPageFrame : public QWidget
{
    Q_OBJECT
public:
    ActionPageFrame(const QString &background, RelativeUnit sy, RelativeUnit sx,
                    QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QToolButton *backButton() const { return m_back; }
    QScrollArea *bodyScroll() const { return m_scroll; }

protected:
    // The column the page fills.
    QVBoxLayout *body() const { return m_body; }
    void setTitle(const QString &title);
    // Closes the page with result (none from the chevron).
    void closePage(const QVariant &result = {});
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Sets a text now and again once the page is placed under its language (pages are made
    // before they are pushed).
    void bindText(std::function<void(const ChatTextTable &)> apply);
    // Called when the page is first shown, after the bound texts.
    virtual void placed() {}

    // The white search field of a list page, added to the body: a search icon, the line edit
    // (objectName "search") with the "enter your search" hint and a hidden clear button
    // (objectName "clear").
    struct SearchField
    {
        QLineEdit *edit = nullptr;
        QToolButton *clear = nullptr;
    };
    SearchField addSearchField(int height);
    // A white card with rounded corners (objectName "card").
    static QWidget *card(QWidget *parent);
    // A thin grey rule, under a table header or between rows.
    static QWidget *greyRule(QWidget *parent);
    // Hides and deletes, later, every widget of layout, and empties it.
    static void clearRows(QLayout *layout);
    // A box height tall with the large spinner in its middle, for a table still loading.
    static QWidget *loadingBox(QWidget *parent, int height);
    // The small spinner (objectName "moreSpinner") under the rows while more are loading.
    static QWidget *moreSpinner(QWidget *parent);
    // A frameless table height tall that scrolls its white rows; rows and column are to fill.
    struct Table
    {
        QScrollArea *scroll = nullptr;
        QWidget *rows = nullptr;
        QVBoxLayout *column = nullptr;
    };
    static Table makeTable(QWidget *parent, int height);

    RelativeUnit m_sy;
    RelativeUnit m_sx;

private:
    QString m_background;
    QList<std::function<void(const ChatTextTable &)>> m_texts;
    bool m_placed = false;
    QLabel *m_title = nullptr;
    QToolButton *m_back = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_body = nullptr;
};

} // namespace zara::chatting
