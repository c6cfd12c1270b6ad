#pragma once

#include <QLocale>
#include <QString>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace zara {

// Thrown when a text table is asked for a language it does not have.
class UnsupportedLocale : public std::runtime_error
{
public:
    explicit UnsupportedLocale(const QLocale &locale);
};

// Makes the text table of one package for a locale. Every package offers one delegate; the
// screen tree installs a list of them for its locale (see LocalizationScope), and a screen then
// asks for the table of its package by type.
class LocalizationsDelegate
{
public:
    virtual ~LocalizationsDelegate();

    // The table type this delegate loads; the first delegate of a type in a list is used.
    virtual std::type_index type() const = 0;
    virtual bool isSupported(const QLocale &locale) const = 0;
    // The table for the locale, made at once; throws UnsupportedLocale for another language.
    virtual std::shared_ptr<void> load(const QLocale &locale) const = 0;
    // Whether a table already loaded for a locale must be loaded again.
    virtual bool shouldReload() const { return false; }
};

// The usual delegate of a package: a table interface Table with a Vietnamese implementation Vi
// and an English implementation En; supported languages "en" and "vi", whatever the country.
template <typename Table, typename Vi, typename En>
class VietnameseEnglishDelegate : public LocalizationsDelegate
{
public:
    std::type_index type() const override { return std::type_index(typeid(Table)); }

    bool isSupported(const QLocale &locale) const override
    {
        return locale.language() == QLocale::English || locale.language() == QLocale::Vietnamese;
    }

    std::shared_ptr<void> load(const QLocale &locale) const override { return loadTable(locale); }

    std::shared_ptr<Table> loadTable(const QLocale &locale) const
    {
        if (locale.language() == QLocale::English)
            return std::make_shared<En>();
        if (locale.language() == QLocale::Vietnamese)
            return std::make_shared<Vi>();
        throw UnsupportedLocale(locale);
    }
};

} // namespace zara
