#pragma once

#include "platform/localization/localizations_delegate.h"

#include <QString>
#include <memory>

class QObject;

namespace zara::menu {

// The named entries of the menu's text table.
enum class MenuText {
    server,
    language,
    fontSize,
    callSettings,
    convertBase64,
    goToApplication,
    changeUserInformation,
    logout,
    logoutMessage,
    languageChanged,
    unachievable,
    updateInformation,
    fullName,
    newPassword,
    confirmPassword,
    oldPassword,
    update,
    close,
    passwordUpdated,
    chooseImage,
    cancel,
    error,
    downloading,
    uploadCsvHint,
    scanning,
    savedCounts,
    logNotSentTitle,
    logNotSentMessage,
};

// The menu package's text table: a Vietnamese and an English edition of each text, the edition
// chosen by the language installed for the screen (English where none is).
class MenuTextTable
{
public:
    virtual ~MenuTextTable();
    virtual bool isVietnamese() const = 0;
    QString text(MenuText entry) const;
};

class MenuTextTableVi final : public MenuTextTable
{
public:
    bool isVietnamese() const override { return true; }
};

class MenuTextTableEn final : public MenuTextTable
{
public:
    bool isVietnamese() const override { return false; }
};

// Access to the menu text table from a place in the screen tree.
class MenuTexts final
{
public:
    // The edition installed above context, or the English one when none is.
    static std::shared_ptr<MenuTextTable> of(const QObject *context);
    // The package's delegate: languages "en" and "vi", whatever the country.
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace zara::menu
