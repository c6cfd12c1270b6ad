#pragma once

#include "programmes/contracts/contract.h"
#include "ui/sizing/relative_unit.h"

#include <QMarginsF>
#include <QWidget>
#include <functional>

class QLabel;

namespace zara::programmes {

// One contract in a white rounded card: the code and customer (tap: the customer's detail), the
// name, content and files (tap a link: the file), the type, the creator and updater (tap: their
// staff profile), the creation and update dates and, once signed, who signed it and when (tap:
// the customer's detail). Tapping elsewhere does nothing.
class ContractInfoCard final : public QWidget
{
public:
    struct Actions
    {
        std::function<void(qint64 customerId, const QString &customerName)> openCustomer;
        std::function<void(const User &person)> viewUser;
        std::function<void(const QString &file)> openFile;
    };

    ContractInfoCard(const Contract &contract, const RelativeUnit &sy, const RelativeUnit &sx,
                     QMarginsF margin, bool vietnamese, Actions actions, QWidget *parent = nullptr);

    // "Đã ký bởi X vào hôm qua" / "Signed on Yesterday"; empty when signedAt is 0.
    static QString signedLine(const Contract &contract, bool vietnamese);
    // The files' heading: "Tệp"; "File" for one and "Files" for more in English.
    static QString filesHeading(int count, bool vietnamese);

    // The parts a person taps, by what they open (null when not shown).
    QWidget *header() const { return m_header; }
    QWidget *creatorLine() const { return m_creator; }
    QWidget *updaterLine() const { return m_updater; }
    QWidget *signedLabel() const { return m_signed; }
    QList<QWidget *> fileLinks() const { return m_fileLinks; }

private:
    QWidget *m_header = nullptr;
    QWidget *m_creator = nullptr;
    QWidget *m_updater = nullptr;
    QWidget *m_signed = nullptr;
    QList<QWidget *> m_fileLinks;
};

// The loading stand-in of a contract: a white rounded card of shimmering bars laid out as the
// card's sections.
class ContractShimmer final : public QWidget
{
public:
    ContractShimmer(const RelativeUnit &sy, const RelativeUnit &sx, QWidget *parent = nullptr);
};

} // namespace zara::programmes
