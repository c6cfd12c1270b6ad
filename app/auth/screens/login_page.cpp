#include "auth/screens/login_page.h"

#include "auth/screens/login_view.h"
#include "auth/screens/sign_in_resources.h"
#include "auth/screens/sign_in_shell.h"
#include "auth/screens/signin_style.h"
#include "platform/provider_scope.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/box_shadow.h"

#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

namespace {

constexpr const char *kBackground = ":/zara/signin/assets/images/login_background.png";
constexpr const char *kLogo = ":/zara/signin/assets/images/logo.png";
constexpr const char *kViFlag = ":/zara/signin/assets/images/vi_flag.png";
constexpr const char *kEnFlag = ":/zara/signin/assets/images/en_flag.png";

} // namespace

// The red strip with the logo; it lets presses through to what lies below it.
class LoginPage::Ribbon final : public QWidget
{
public:
    explicit Ribbon(QWidget *parent)
        : QWidget(parent)
        , m_logo(QString::fromLatin1(kLogo))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_shadow.color = AppColors::of(SignInStyle::ribbonShadow);
        m_shadow.offset = QPointF(0, 4);
        m_shadow.blurRadius = 10;
    }

    int room() const { return int(std::ceil(m_shadow.extent())); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int m = room();
        const QRectF strip(m, 0, width() - 2 * m, height() - 2 * m);
        const double r = SignInStyle::ribbonRadius;
        QPainterPath path;
        path.moveTo(strip.topLeft());
        path.lineTo(strip.topRight());
        path.lineTo(strip.right(), strip.bottom() - r);
        path.quadTo(strip.bottomRight(), QPointF(strip.right() - r, strip.bottom()));
        path.lineTo(strip.left() + r, strip.bottom());
        path.quadTo(strip.bottomLeft(), QPointF(strip.left(), strip.bottom() - r));
        path.closeSubpath();
        m_shadow.paint(p, path);
        p.fillPath(path, AppColors::of(SignInStyle::ribbon));
        const double logo = SignInStyle::logoSize;
        const QRectF box(strip.center().x() - logo / 2, strip.bottom() - logo - 8, logo, logo);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(box, m_logo);
    }

private:
    QImage m_logo;
    BoxShadow m_shadow;
};

LoginPage::LoginPage(SignInDependencies deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    initSignInResources();
    setObjectName(QStringLiteral("LoginPage"));
    m_background.load(QString::fromLatin1(kBackground));

    // From back to front: the picker, the card, the ribbon.
    m_picker = new QComboBox;
    m_picker->setObjectName(QStringLiteral("LanguagePicker"));
    const int flag = px(SignInStyle::sx(SignInStyle::flagSize));
    m_picker->setIconSize(QSize(flag, flag));
    m_picker->addItem(QIcon(QString::fromLatin1(kViFlag)), QString(), int(LanguageType::vi));
    m_picker->addItem(QIcon(QString::fromLatin1(kEnFlag)), QString(), int(LanguageType::en));
    m_picker->setStyleSheet(
        QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; }"
                       "QComboBox::drop-down { width: 0; border: none; }"
                       "QComboBox::down-arrow { image: none; width: 0; }"));
    m_picker->setCursor(Qt::PointingHandCursor);
    m_pickerPill = new SolidButtonWidget(
        {.child = m_picker,
         .color = AppColors::withOpacity(AppColors::white, SignInStyle::pickerOpacity),
         .padding = SignInStyle::pickerPadding});
    m_pickerPill->setParent(this);
    m_pickerPill->setObjectName(QStringLiteral("LanguagePill"));
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        const auto type = LanguageType(m_picker->itemData(index).toInt());
        m_deps.shell->setLanguage(type);
    });
    m_deps.shell->listenLanguage(this, [this] {
        syncLanguage();
        // The shell installs the new language's tables as it hears the same state; the card
        // follows once they are in place.
        QTimer::singleShot(0, this, [this] {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(m_view, &change);
        });
    });
    syncLanguage();

    m_view = new LoginView(
        m_deps,
        [this](QSize size) {
            m_cardSize = size;
            placeOverlays();
        },
        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(m_view);

    m_ribbon = new Ribbon(this);
    m_ribbon->hide();
    m_pickerPill->raise();
    m_ribbon->raise();

    // The platform's back action does nothing here.
    QTimer::singleShot(0, this, [this] {
        if (Route *route = SheetClosing::routeOf(this))
            route->setCanUserPop(false);
    });
}

LoginPage::~LoginPage() = default;

void LoginPage::syncLanguage()
{
    const int index = m_picker->findData(int(m_deps.shell->language()));
    if (index >= 0 && index != m_picker->currentIndex())
        m_picker->setCurrentIndex(index);
}

QRect LoginPage::ribbonRect() const
{
    return m_ribbon->isVisible() ? m_ribbon->geometry() : QRect();
}

void LoginPage::placeOverlays()
{
    const QSize pill = m_pickerPill->sizeHint();
    m_pickerPill->setGeometry(
        width() - px(SignInStyle::sx(SignInStyle::pickerRightInset)) - pill.width(),
        px(SignInStyle::sy(SignInStyle::pickerTopInset)), pill.width(), pill.height());
    if (!m_cardSize || m_cardSize->height() == 0) {
        m_ribbon->hide();
        return;
    }
    // The card's top edge is the white panel's, below the room kept for its shadow.
    const int cardTop = height() - m_cardSize->height() + m_view->panelTop();
    const int bottom = cardTop + px(SignInStyle::sy(SignInStyle::ribbonBelowCard));
    const int m = m_ribbon->room();
    m_ribbon->setGeometry(px(SignInStyle::sx(SignInStyle::ribbonLeft)) - m, 0,
                          px(SignInStyle::ribbonWidth) + 2 * m, qMax(0, bottom) + 2 * m);
    m_ribbon->show();
    m_ribbon->raise();
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void LoginPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppColors::of(AppColors::white));
    if (m_background.isNull())
        return;
    // Scaled to the page's width, aligned to the top centre.
    const double scale = double(width()) / m_background.width();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, width(), m_background.height() * scale), m_background);
}

} // namespace zara
