#pragma once

#include "chatting/localization/chat_text_table.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

class QLabel;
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
