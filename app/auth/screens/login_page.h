#pragma once

#include "auth/screens/sign_in_dependencies.h"

#include <QImage>
#include <QWidget>
#include <optional>

class QComboBox;

namespace zara {

class LoginView;

// The sign-in page: the background picture, the language picker in the top-right corner, the
// login card along the bottom and, once the card's height is known, the brand ribbon hanging
// from the top edge with the logo at its lower end. It cannot be popped by the user.
class LoginPage final : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(SignInDependencies deps, QWidget *parent = nullptr);
    ~LoginPage() override;

    LoginView *view() const { return m_view; }
    QComboBox *languagePicker() const { return m_picker; }
    // The card's last measured size, if any.
    std::optional<QSize> cardSize() const { return m_cardSize; }
    // The ribbon's rectangle (empty until the card's height is known).
    QRect ribbonRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Ribbon;

    void placeOverlays();
    void syncLanguage();

    SignInDependencies m_deps;
    LoginView *m_view;
    QWidget *m_pickerPill;
    QComboBox *m_picker;
    Ribbon *m_ribbon;
    std::optional<QSize> m_cardSize;
    QImage m_background;
};

} // namespace zara
