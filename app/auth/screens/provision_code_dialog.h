#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace zara {

class SuccessDialog;

// The content of the success dialog after provisioning: who was provisioned (full name and SIP
// account alias) and on which server, under the activation texts. Built into the kit's success
// dialog by create(), whose Cancel closes it and whose Login closes it, then runs the login action.
class ProvisionCodeDialog final : public QWidget
{
    Q_OBJECT
public:
    // context: where the texts are looked up (the opener).
    ProvisionCodeDialog(const QString &fullName, const QString &sipAlias, const QString &domain,
                        const QObject *context, QWidget *parent = nullptr);

    // The whole dialog, ready for showAppDialog.
    static SuccessDialog *create(const QString &fullName, const QString &sipAlias,
                                 const QString &domain, std::function<void()> login,
                                 const QObject *context);

    QLabel *fullNameLabel() const { return m_fullName; }
    QLabel *aliasLabel() const { return m_alias; }
    // Null when no domain was named.
    QLabel *domainLabel() const { return m_domain; }

private:
    QLabel *m_fullName;
    QLabel *m_alias;
    QLabel *m_domain = nullptr;
};

} // namespace zara
