/*
 * Builds the widget tree of a contract card once, in the constructor, from top to bottom: header,
 * optional texts and files, type, people, dates and signature, with a divider before each section
 * after the header. The file-local helpers make the labels, the shortened content text, the clock
 * and the shadowed box, which the loading placeholder shares. Tappable parts copy the actions and
 * the data they need into their handlers, and the card keeps pointers to those parts for its
 * accessors. Nothing is updated later, so a changed contract needs a new card.
 */
#include "programmes/screens/contract_info_card.h"

#include "programmes/localization/programme_texts.h"
#include "programmes/screens/check_in_info_card.h"
#include "programmes/screens/programme_widgets.h"
#include "programmes/screens/programmes_style.h"
#include "ui/images/shimmer_bar.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace zara::programmes {

namespace {

using LS = ProgrammeListStyle;

// Also sets where lines() stops laying out and shortens the rest.
constexpr int kContentLines = 4;

// Makes the text labels of the card. Wrapping is on by default, and callers that need a single
// line turn it off afterwards.
QLabel *contractText(const QString &text, const RelativeUnit &sy, QRgb color, bool bold,
                     bool italic = false)
{
    auto *label = new PlainLabel(text);
    QFont font = label->font();
    // A pixel size must be greater than zero. A scaled size of 0.6 would truncate to 0, so it is
    // raised to 1.
    font.setPixelSize(qMax(1, int(sy(LS::textFont))));
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppColors::css(color)));
    label->setWordWrap(true);
    return label;
}

// A label and its value on one line: "Loại: " in bold, then the value.
QWidget *contractLabelled(const QString &label, const QString &value, const RelativeUnit &sy,
                          QWidget *into)
{
    // Installs its own layout on the given widget, which must not have one yet. That lets the same
    // row sit in a plain widget or in a tappable area.
    auto *row = new QHBoxLayout(into);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *lead = contractText(label, sy, LS::text, true);
    lead->setWordWrap(false);
    auto *shown = contractText(value, sy, LS::text, false);
    shown->setObjectName(QStringLiteral("ContractValue"));
    row->addWidget(lead, 0, Qt::AlignTop);
    // The value takes all the remaining width and wraps within it, while the lead stays on one
    // line at the top.
    row->addWidget(shown, 1);
    return into;
}

// Outside text cut to a few lines, the last one ending in an ellipsis.
class ContractContentText final : public QWidget
{
public:
    ContractContentText(QString text, const RelativeUnit &sy)
        : m_text(std::move(text))
    {
        setObjectName(QStringLiteral("ContractContent"));
        QFont shown = font();
        shown.setPixelSize(qMax(1, int(sy(LS::textFont))));
        setFont(shown);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Marks the height as depending on the width in the size policy too, in agreement with
        // hasHeightForWidth().
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    const QString &text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    // Counts the lines that paintEvent() will draw at this width, so three lines reserve three
    // line heights and an empty text reserves none.
    int heightForWidth(int width) const override { return int(lines(width).size()) * lineHeight(); }
    // The 200 is only a nominal width for the hint; the real height follows from heightForWidth().
    QSize sizeHint() const override { return {200, heightForWidth(200)}; }
    QSize minimumSizeHint() const override { return {0, lineHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(AppColors::of(LS::text));
        painter.setFont(font());
        // drawText() takes the baseline, not the top, so the first line starts one ascent down.
        // Starting at 0 would cut it off above the widget.
        int y = fontMetrics().ascent();
        for (const QString &line : lines(width())) {
            painter.drawText(0, y, line);
            y += lineHeight();
        }
    }

private:
    int lineHeight() const { return fontMetrics().lineSpacing(); }

    // The text's lines at this width, at most kContentLines, the last one elided.
    QStringList lines(int width) const
    {
        QStringList out;
        if (width <= 0 || m_text.isEmpty())
            return out;
        QString flat = m_text;
        // QTextLayout breaks a line at a line separator but not at a newline character. The swap
        // is one character for one, so text positions stay the same.
        flat.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(flat, font());
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            // With three lines already stored, the fourth takes everything left, not just what
            // fits, so that elidedText() can tell whether to add an ellipsis. Later line breaks
            // become spaces: five short lines a, b, c, d, e end in "d e", without an ellipsis if
            // that fits.
            if (out.size() == kContentLines - 1) {
                const QString rest =
                    flat.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
                out << fontMetrics().elidedText(rest, Qt::ElideRight, width);
                break;
            }
            // Trimming removes the space or separator that a break can leave at the end of a line.
            out << flat.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return out;
    }

    QString m_text;
};

// The small clock before a date label.
class ContractClock final : public QWidget
{
public:
    explicit ContractClock(int side) { setFixedSize(side, side); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the pen, which reaches 0.7 beyond the outline on each side and
        // would be clipped at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(AppColors::of(LS::text), 1.4));
        painter.drawEllipse(box);
        const QPointF centre = box.center();
        // The hands show three o'clock. In a box 10 high and wide the centre is at 5, so the
        // upright hand ends 2.2 below the top and the level one 2.5 before the right edge.
        painter.drawLine(centre, QPointF(centre.x(), box.top() + box.height() * 0.22));
        painter.drawLine(centre, QPointF(box.right() - box.width() * 0.25, centre.y()));
    }
};

QFrame *contractDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::css(LS::divider)));
    return line;
}

// Makes the white box used by both the card and its placeholder. The name serves as object name
// and as style selector, so it must be valid as one; the selector keeps the background and radius
// off the child widgets.
QWidget *cardBox(const RelativeUnit &sy, const QString &name)
{
    auto *card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: %2; }")
                            .arg(name, cssPx(int(sy(LS::contractRadius)))));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(sy(LS::shadowBlur));
    shadow->setOffset(0, 2);
    shadow->setColor(AppColors::of(LS::shadow));
    // The widget takes ownership of the effect. The shadow's blur is scaled, but its downward
    // offset stays at 2 pixels.
    card->setGraphicsEffect(shadow);
    return card;
}

} // namespace

// A count of 2 or more picks the plural text; 1 picks the singular, as would 0, although the card
// asks for a heading only when there are files.
QString ContractInfoCard::filesHeading(int count, bool vietnamese)
{
    return ProgrammeTexts::of(vietnamese)
        .text(count > 1 ? ProgrammeText::fileMany : ProgrammeText::fileOne);
}

QString ContractInfoCard::signedLine(const Contract &contract, bool vietnamese)
{
    // Zero marks a contract that is not signed; the constructor tests the same value before it
    // adds the signature area.
    if (contract.signedAt == 0)
        return {};
    const ProgrammeTexts &texts = ProgrammeTexts::of(vietnamese);
    // The stored value is in seconds since the epoch. It is converted to local time first, because
    // the day it falls on depends on the time zone.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(contract.signedAt).toLocalTime();
    QString day = programmeDayText(at, vietnamese);
    // The day word stands mid-sentence, so in Vietnamese "Hôm qua" becomes "hôm qua". The English
    // word keeps its capital.
    if (vietnamese)
        day = QLocale(QLocale::Vietnamese).toLower(day);
    QString line = texts.text(ProgrammeText::signedWord);
    // Without a signer's name the whole "by" part is left out, so the line goes straight from the
    // signed word to the day.
    if (!contract.signedBy.isEmpty())
        line += QLatin1Char(' ') + texts.text(ProgrammeText::byWord) + QLatin1Char(' ') +
                contract.signedBy;
    return line + QLatin1Char(' ') + texts.text(ProgrammeText::signedOn) + QLatin1Char(' ') + day;
}

ContractInfoCard::ContractInfoCard(const Contract &contract, const RelativeUnit &sy,
                                   const RelativeUnit &sx, QMarginsF margin, bool vietnamese,
                                   Actions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractInfoCard"));
    const ProgrammeTexts &texts = ProgrammeTexts::of(vietnamese);
    auto *outer = new QVBoxLayout(this);
    // Left and right margins scale with sx, top and bottom with sy, so the caller passes them
    // unscaled.
    outer->setContentsMargins(int(sx(margin.left())), int(sy(margin.top())),
                              int(sx(margin.right())), int(sy(margin.bottom())));
    QWidget *card = cardBox(sy, QStringLiteral("ContractCardBox"));
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    const int pad = int(sx(LS::contractPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(sy(LS::contractGap)));
    const QString separator = texts.text(ProgrammeText::labelSeparator);
    // Copies the actions and the contract, because the handler runs long after the constructor's
    // references may have ended. The header and the signature area share it. An action left empty
    // makes the tap do nothing.
    const auto openCustomer = [actions, contract] {
        if (actions.openCustomer)
            actions.openCustomer(contract.customer.id, contract.customer.name);
    };

    // The code and the customer.
    auto *header = new TapArea(openCustomer);
    header->setObjectName(QStringLiteral("ContractHeader"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    auto *code = contractText(QStringLiteral("[") + contract.code + QStringLiteral("]"), sy,
                              LS::brand, true);
    code->setObjectName(QStringLiteral("ContractCode"));
    // The code stays on one line, while the customer's name takes the rest of the row and wraps
    // there.
    code->setWordWrap(false);
    auto *customer =
        contractText(QStringLiteral(" - ") + contract.customer.name, sy, LS::text, true);
    customer->setObjectName(QStringLiteral("ContractCustomer"));
    headerRow->addWidget(code, 0, Qt::AlignTop);
    headerRow->addWidget(customer, 1);
    m_header = header;
    column->addWidget(header);

    // The name, content and files, each only when present.
    if (!contract.name.isEmpty() || !contract.content.isEmpty() || !contract.file.isEmpty()) {
        // One divider serves all three parts. When none is present it is skipped as well,
        // otherwise two dividers would follow each other before the type.
        column->addWidget(contractDivider());
        if (!contract.name.isEmpty()) {
            auto *name = contractText(contract.name, sy, LS::text, true);
            name->setObjectName(QStringLiteral("ContractName"));
            column->addWidget(name);
        }
        if (!contract.content.isEmpty())
            column->addWidget(new ContractContentText(contract.content, sy));
        if (!contract.file.isEmpty()) {
            auto *heading = contractText(filesHeading(int(contract.file.size()), vietnamese), sy,
                                         LS::text, true);
            heading->setObjectName(QStringLiteral("ContractFilesHeading"));
            column->addWidget(heading);
            for (int i = 0; i < contract.file.size(); ++i) {
                auto *frame = new QWidget;
                frame->setObjectName(QStringLiteral("ContractFileRow"));
                frame->setAttribute(Qt::WA_StyledBackground);
                // The selector limits the frame to the row itself; a bare border rule would also
                // reach the labels inside it.
                frame->setStyleSheet(
                    QStringLiteral("#ContractFileRow { border: 1px solid %1; border-radius: %2; }")
                        .arg(AppColors::css(LS::fileFrame), cssPx(LS::fileRowRadiusPx)));
                auto *row = new QHBoxLayout(frame);
                const int inner = int(sx(LS::fileRowPadding));
                const int innerY = inner / 2; // half the padding above and below
                row->setContentsMargins(inner, innerY, inner, innerY);
                // Rows are numbered from 1, so the file at index 0 shows as "#1".
                row->addWidget(contractText(QStringLiteral("#%1").arg(i + 1), sy, LS::text, false));
                row->addStretch(1);
                // The handler needs its own copy of the link, since this variable ends with the
                // loop pass.
                const QString file = contract.file.at(i);
                auto *link = new TapArea([actions, file] {
                    if (actions.openFile)
                        actions.openFile(file);
                });
                link->setObjectName(QStringLiteral("ContractFileLink"));
                auto *linkRow = new QHBoxLayout(link);
                linkRow->setContentsMargins(0, 0, 0, 0);
                auto *linkText =
                    contractText(texts.text(ProgrammeText::download), sy, LS::brand, false, true);
                // Starts from the label's current font, so the scaled size and the italics set by
                // contractText() are kept.
                QFont underlined = linkText->font();
                underlined.setUnderline(true);
                linkText->setFont(underlined);
                linkText->setWordWrap(false);
                linkRow->addWidget(linkText);
                row->addWidget(link);
                // Links are added in file order, so entry i of fileLinks() opens entry i of
                // contract.file.
                m_fileLinks << link;
                column->addWidget(frame);
            }
        }
    }

    // The type.
    column->addWidget(contractDivider());
    // Sits in a plain widget, not a TapArea, because the type opens nothing.
    auto *type = contractLabelled(texts.text(ProgrammeText::type) + separator, contract.type.name,
                                  sy, new QWidget);
    type->setObjectName(QStringLiteral("ContractType"));
    column->addWidget(type);

    // The creator and the updater.
    column->addWidget(contractDivider());
    // Captures by reference, which is sound only because it is called within this constructor. The
    // tap handler inside outlives it and therefore copies the actions and the person.
    const auto personLine = [&](ProgrammeText label, const User &person, const char *name) {
        auto *line = new TapArea([actions, person] {
            if (actions.viewUser)
                actions.viewUser(person);
        });
        line->setObjectName(QString::fromLatin1(name));
        contractLabelled(texts.text(label) + separator, person.fullName, sy, line);
        column->addWidget(line);
        return line;
    };
    m_creator = personLine(ProgrammeText::creator, contract.createdBy, "ContractCreator");
    m_updater = personLine(ProgrammeText::updater, contract.updatedBy, "ContractUpdater");

    // The dates.
    column->addWidget(contractDivider());
    // Shows a moment as a fixed day-month-year date in local time, so 5 March 2024 reads
    // 05-03-2024 in both languages. The stretch pushes the date to the right edge, away from the
    // clock and label.
    const auto dateRow = [&](ProgrammeText label, qint64 seconds, const char *name) {
        auto *row = new QWidget;
        row->setObjectName(QString::fromLatin1(name));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(sx(LS::dateGap)));
        line->addWidget(new ContractClock(int(sy(LS::clockIcon))));
        line->addWidget(contractText(texts.text(label) + QStringLiteral(":"), sy, LS::text, true));
        line->addStretch(1);
        const QString date = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(
            QStringLiteral("dd-MM-yyyy"));
        auto *value = contractText(date, sy, LS::text, false);
        value->setObjectName(QStringLiteral("ContractDate"));
        value->setWordWrap(false);
        line->addWidget(value);
        column->addWidget(row);
    };
    dateRow(ProgrammeText::creatingDate, contract.createdAt, "ContractCreated");
    dateRow(ProgrammeText::updatingDate, contract.updatedAt, "ContractUpdated");

    // The signature.
    if (contract.signedAt != 0) {
        column->addWidget(contractDivider());
        // Opens the customer like the header does. Its text cannot be empty here, since
        // signedLine() returns nothing only when signedAt is 0.
        auto *signedArea = new TapArea(openCustomer);
        signedArea->setObjectName(QStringLiteral("ContractSigned"));
        auto *signedRow = new QHBoxLayout(signedArea);
        signedRow->setContentsMargins(0, 0, 0, 0);
        auto *text =
            contractText(signedLine(contract, vietnamese), sy, LS::signedGreen, true, true);
        text->setAlignment(Qt::AlignCenter);
        signedRow->addWidget(text);
        m_signed = signedArea;
        column->addWidget(signedArea);
    }
}

// Uses the same box, padding and spacing as the real card.
ContractShimmer::ContractShimmer(const RelativeUnit &sy, const RelativeUnit &sx, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractShimmer"));
    auto *outer = new QVBoxLayout(this);
    // Matches the vertical margins that ContractList gives its cards, so the gaps between rows
    // stay the same once contracts replace the placeholders.
    outer->setContentsMargins(0, int(sy(LS::cardGap)), 0, int(sy(LS::cardGap)));
    QWidget *card = cardBox(sy, QStringLiteral("ContractShimmerBox"));
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    const int pad = int(sx(LS::contractPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(sy(LS::contractGap)));
    // Nine bars of uneven width suggest lines of text of different lengths.
    for (double width : {0.7, 0.5, 0.9, 0.8, 0.4, 0.6, 0.6, 0.5, 0.5})
        column->addWidget(new ShimmerBar(sy, width));
}

} // namespace zara::programmes
