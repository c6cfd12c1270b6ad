/*
 * Lets the user edit the full name and pick a picture, then sends both in one request. pickImage()
 * runs dialog, decoding, cropping, PNG encoding and the private copy in turn, and records the
 * chosen path and name only after all of them succeeded. updateUserInformation() reads that copy
 * back, so it sends the picture if a choice was completed and the name alone otherwise. Both run
 * as coroutines that may outlive the page, so they hold it through a QPointer and test it before
 * touching it again. Errors from either one and from the session surface as toasts.
 */
#include "menu/screens/update_avatar.h"

#include "auth/bloc/authentication_bloc.h"
#include "menu/account/account_calls.h"
#include "menu/localization/menu_texts.h"
#include "menu/menu_shell.h"
#include "menu/screens/account_input_field.h"
#include "menu/screens/menu_style.h"
#include "platform/files/private_file_area.h"
#include "platform/guarded_zone.h"
#include "ui/image_editor/image_editor_page.h"
#include "ui/navigation/navigator.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace zara::menu {

namespace {

constexpr int kPreviewPx = MenuStyle::avatarPreviewPx;

// Turns a stored exception into its message. A null pointer, or something thrown that is not a
// std::exception, gives an empty string, so the caller needs no check of its own.
QString failureText(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}

QPushButton *avatarButton(const QString &label, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(MenuStyle::actionHeightPx);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: "
                                         "none; border-radius: %2; font-weight: 600; padding: "
                                         "0 %3; } QPushButton:disabled { background: %4; }")
                              .arg(QColor::fromRgba(MenuStyle::brand).name(),
                                   cssPx(MenuStyle::cornerPx), cssPx(MenuStyle::actionPaddingPx),
                                   QColor::fromRgba(MenuStyle::actionDisabled).name()));
    return button;
}

// The picture covering a circle of the given size.
QPixmap circled(const QImage &image, int size)
{
    QPixmap round(size, size);
    // The transparent ground stays visible outside the clip circle, which is what makes the square
    // pixmap look round.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, size, size);
    painter.setClipPath(circle);
    // Scaled until the shorter side fills the square, then centred so that the excess is cut on
    // both sides: 300 x 200 into 150 becomes 225 x 150, drawn at x = -37.
    const QImage cover =
        image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPoint((size - cover.width()) / 2, (size - cover.height()) / 2), cover);
    return round;
}

} // namespace

UpdateAvatar::UpdateAvatar(const QString &fullName, std::shared_ptr<AccountCalls> accounts,
                           std::shared_ptr<MenuShell> shell,
                           std::shared_ptr<AuthenticationBloc> session,
                           std::shared_ptr<FileDialogPort> dialogs,
                           std::shared_ptr<PrivateFileArea> files, QWidget *parent)
    : AccountPageFrame(MenuTexts::of(parent)->text(MenuText::updateInformation), std::move(session),
                       parent)
    , m_accounts(std::move(accounts))
    , m_shell(std::move(shell))
    , m_dialogs(std::move(dialogs))
    , m_files(std::move(files))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setObjectName(QStringLiteral("UpdateAvatar"));
    const auto texts = MenuTexts::of(parent);
    auto *label = new PlainLabel(texts->text(MenuText::fullName), card());
    label->setStyleSheet(
        QStringLiteral("color: black; font-size: %1;").arg(cssPx(MenuStyle::labelTextPx)));
    cardLayout()->addWidget(label);
    m_name = new InputButtonCustomInitvalue(Qt::ImhNone, card());
    m_name->setObjectName(QStringLiteral("full_name"));
    m_name->setText(fullName);
    cardLayout()->addWidget(m_name, 0, Qt::AlignLeft);

    m_preview = new PlainLabel(card());
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(kPreviewPx, kPreviewPx);
    m_preview->hide();
    cardLayout()->addWidget(m_preview, 0, Qt::AlignHCenter);
    m_choose =
        avatarButton(texts->text(MenuText::chooseImage), QStringLiteral("chooseImage"), card());
    connect(m_choose, &QPushButton::clicked, this, [this] {
        QPointer<UpdateAvatar> self(this);
        spawn(
            [self]() -> QCoro::Task<> {
                if (!self)
                    co_return;
                auto picking = self->pickImage();
                co_await std::move(picking);
            },
            QStringLiteral("avatar choice"));
    });
    cardLayout()->addWidget(m_choose, 0, Qt::AlignHCenter);
    m_update = avatarButton(texts->text(MenuText::update), QStringLiteral("update"), card());
    connect(m_update, &QPushButton::clicked, this, &UpdateAvatar::updateUserInformation);
    cardLayout()->addSpacing(MenuStyle::actionGapPx);
    cardLayout()->addWidget(m_update, 0, Qt::AlignHCenter);

    // The default crop step, replaceable through setCropper(). It looks up the navigator and the
    // size units when it is called, not when the page is built.
    m_cropper = [this](QImage image) -> QCoro::Task<std::optional<QImage>> {
        const StaticRelativeBuilder units(this);
        return ImageEditorPage::openSquareCrop(Navigator::of(this), std::move(image),
                                               units.syFunction(), units.sxFunction());
    };

    // Other session states are ignored here; an error state is shown with the message its
    // exception carries.
    if (m_session) {
        m_session->listen(this, [this](const AuthenticationState &state) {
            if (std::holds_alternative<AuthenticationError>(state))
                toastError(failureText(errorOf(state)));
        });
    }
}

void UpdateAvatar::toastError(const QString &detail)
{
    MyToast::show(MenuTexts::of(this)->text(MenuText::error) + QStringLiteral(": ") + detail,
                  MyToastType::fail);
}

// Each early way out leaves a previous choice and its preview as they were. A cancelled dialog or
// crop shows the cancel text, while a failure is thrown to the handler at the end, which turns it
// into a toast if the page still exists.
QCoro::Task<> UpdateAvatar::pickImage()
{
    QPointer<UpdateAvatar> self(this);
    const QString cancelled = MenuTexts::of(this)->text(MenuText::cancel);
    try {
        const std::optional<QString> path =
            m_dialogs ? m_dialogs->openImage(this, QStringLiteral("Images"),
                                             {QStringLiteral("png"), QStringLiteral("jpg"),
                                              QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                              QStringLiteral("gif"), QStringLiteral("webp")})
                      : std::nullopt;
        if (!path) {
            MyToast::show(cancelled, MyToastType::fail);
            co_return;
        }
        // Qt's allocation limit stays in force: an oversized picture fails to decode here.
        QImageReader reader(*path);
        // Applies the orientation stored in the picture, as camera photos often have, so that the
        // crop editor gets it upright.
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (picture.isNull())
            throw std::runtime_error(reader.errorString().toStdString());
        auto cropping = m_cropper(picture);
        const std::optional<QImage> cropped = co_await std::move(cropping);
        // The page may have been closed while the editor was open; no member may be touched before
        // this test.
        if (!self)
            co_return;
        if (!cropped || cropped->isNull()) {
            MyToast::show(cancelled, MyToastType::fail);
            co_return;
        }
        // Whatever the picture came as, it is uploaded as the PNG its name says.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!cropped->save(&buffer, "PNG"))
            throw std::runtime_error("The cropped picture cannot be encoded");
        const std::optional<QString> written =
            m_files ? m_files->write(QStringLiteral("cropped_avatar_"), QStringLiteral(".png"), png)
                    : std::nullopt;
        // Also reached without a file area: the choice then fails as a whole, because the upload
        // reads the picture from the written copy.
        if (!written)
            throw std::runtime_error("The cropped picture cannot be written");
        m_chosenPath = *written;
        // The upload name carries the time of the choice, so a clock at 1000 gives
        // cropped_avatar_1000.png; it is independent of the path that the file area answered.
        m_chosenName = QStringLiteral("cropped_avatar_%1.png").arg(m_clock());
        m_preview->setPixmap(circled(*cropped, kPreviewPx));
        m_preview->show();
    } catch (const std::exception &e) {
        if (self)
            toastError(QString::fromUtf8(e.what()));
    }
}

void UpdateAvatar::updateUserInformation()
{
    // One request at a time: the flag is set before the task starts and cleared only when the
    // request fails.
    if (m_sending || !m_accounts)
        return;
    ChangeInformationRequest request;
    request.fullName = m_name->text();
    // pickImage() sets both values together; without them the request carries no avatar.
    if (m_chosenPath && m_chosenName) {
        QFile file(*m_chosenPath);
        // Returns before m_sending is set, so the button stays usable for another try.
        if (!file.open(QIODevice::ReadOnly)) {
            toastError(file.errorString());
            return;
        }
        request.avatar = AvatarUpload{file.readAll(), *m_chosenName};
    }
    m_sending = true;
    m_update->setEnabled(false);
    QPointer<UpdateAvatar> self(this);
    // The task shares ownership of its collaborators, so the request can finish and the user be
    // reloaded even when the page is closed meanwhile.
    auto accounts = m_accounts;
    auto shell = m_shell;
    spawn(
        [self, accounts, shell, request]() -> QCoro::Task<> {
            std::optional<ChangeInformation> answer;
            QString failure;
            try {
                auto sending = accounts->changeInformation(request);
                answer = co_await std::move(sending);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            } catch (...) {
                failure = QStringLiteral("unknown failure");
            }
            // Success leaves m_sending set and the button disabled, as the page is closing; the
            // user is reloaded whether or not the page still exists.
            if (answer && answer->success) {
                if (shell)
                    shell->refreshUser();
                if (self)
                    self->closePage();
                co_return;
            }
            if (!self)
                co_return;
            self->m_sending = false;
            self->m_update->setEnabled(true);
            // An answer without success shows its errors joined, as in "a, b"; no answer at all
            // shows the text of the caught failure.
            self->toastError(answer ? QStringList(answer->errors).join(QStringLiteral(", "))
                                    : failure);
        },
        QStringLiteral("avatar update"));
}

} // namespace zara::menu
