/*
 * Draws one attendance entry as a card, with the photo on the left and the name, unit and action
 * line on the right, and a placeholder card of the same outline. Sizes come from
 * ProgrammeListStyle and are scaled by the two units passed in, sy for heights and fonts and sx
 * for horizontal gaps. The texts are fixed when a card is built, so a change of language or data
 * needs a new card. The day wording is a separate function, usable without a card.
 */
#include "programmes/screens/check_in_info_card.h"

#include "programmes/localization/programme_texts.h"
#include "programmes/screens/programmes_style.h"
#include "ui/dates/date_time_extension.h"
#include "ui/images/my_network_image.h"
#include "ui/images/shimmer_bar.h"
#include "ui/l10n/ui_kit_text_table_en.h"
#include "ui/l10n/ui_kit_text_table_vi.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace zara::programmes {

namespace {

using LS = ProgrammeListStyle;

// The label is returned without a parent; adding it to a layout that belongs to a widget is what
// gives it an owner.
QLabel *checkInText(const QString &text, const RelativeUnit &sy, QRgb color, bool bold)
{
    auto *label = new PlainLabel(text);
    QFont font = label->font();
    // Truncation could turn a small scaled size into 0, which setPixelSize does not accept, hence
    // the floor of 1.
    font.setPixelSize(qMax(1, int(sy(LS::textFont))));
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppColors::css(color)));
    label->setWordWrap(true);
    return label;
}

} // namespace

QString programmeDayText(const QDateTime &moment, bool vietnamese)
{
    // Both tables are built on the first call, whichever language is asked for, and then reused.
    static const ui::UiKitTextTableVi vi;
    static const ui::UiKitTextTableEn en;
    if (vietnamese)
        return DateTimeExtension::longHintTime(moment, vi);
    return DateTimeExtension::longHintTime(moment, en);
}

QString CheckInInfoCard::actionLine(const CheckIn &checkIn, bool vietnamese)
{
    const ProgrammeTexts &texts = ProgrammeTexts::of(vietnamese);
    // checkedAt counts seconds since the epoch in UTC and is shown in the device's time zone: 0
    // reads as 07:00 on 1 January 1970 in a zone seven hours ahead.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(checkIn.checkedAt).toLocalTime();
    // A 24-hour clock with leading zeros, so five past eight in the morning is "08:05".
    const QString time = at.toString(QStringLiteral("HH:mm"));
    const QString day = programmeDayText(at, vietnamese);
    const QString start =
        texts.text(isCheckOut(checkIn) ? ProgrammeText::checkedOutAt : ProgrammeText::checkedInAt);
    // The day text lands in the middle of the sentence, so Vietnamese lowers its case and needs no
    // joining word: "Đã vào lúc 08:05 " and then the day. English keeps the case and joins with "
    // on ".
    if (vietnamese)
        return start + QLatin1Char(' ') + time + QLatin1Char(' ') +
               QLocale(QLocale::Vietnamese).toLower(day);
    return start + QLatin1Char(' ') + time + QStringLiteral(" on ") + day;
}

CheckInInfoCard::CheckInInfoCard(const CheckIn &checkIn, const RelativeUnit &sy,
                                 const RelativeUnit &sx, QMarginsF margin, bool vietnamese,
                                 std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(onTap); // the card itself does nothing on a tap; its photo opens
    setObjectName(QStringLiteral("CheckInInfoCard"));
    const ProgrammeTexts &texts = ProgrammeTexts::of(vietnamese);
    auto *row = new QHBoxLayout(this);
    // The margins arrive unscaled and are cut to whole pixels after scaling, so 7.9 becomes 7.
    row->setContentsMargins(int(sx(margin.left())), int(sy(margin.top())), int(sx(margin.right())),
                            int(sy(margin.bottom())));
    row->setSpacing(int(sx(LS::checkInGap)));

    MyNetworkImage::Options photo;
    photo.url = checkIn.image;
    // A person without a name gets the letter of the text shown for them.
    photo.name =
        checkIn.person.name.isEmpty() ? texts.text(ProgrammeText::unknown) : checkIn.person.name;
    photo.showImageOnTap = true;
    // Height and width are handed over unscaled along with sy, unlike the text column below, whose
    // height is scaled here.
    photo.height = LS::photo;
    photo.width = LS::photo;
    photo.radius = LS::photoRadius;
    m_photo = new MyNetworkImage(sy, photo);
    m_photo->setObjectName(QStringLiteral("CheckInPhoto"));
    row->addWidget(m_photo, 0, Qt::AlignTop);

    auto *textColumn = new QWidget;
    // Matching the photo's height lets the name start level with its top and the action line end
    // level with its bottom; the column does not grow for longer texts.
    textColumn->setFixedHeight(int(sy(LS::photo)));
    auto *column = new QVBoxLayout(textColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(sy(LS::checkInLineGap)));
    const QString unknown = texts.text(ProgrammeText::unknown);
    const bool noName = checkIn.person.name.isEmpty();
    m_name = checkInText(noName ? unknown : checkIn.person.name, sy, noName ? LS::faded : LS::text,
                         true);
    m_name->setObjectName(QStringLiteral("CheckInName"));
    column->addWidget(m_name);

    auto *unitRow = new QHBoxLayout;
    unitRow->setContentsMargins(0, 0, 0, 0);
    unitRow->setSpacing(0);
    auto *unitLead = checkInText(texts.text(ProgrammeText::departmentUnit) +
                                     texts.text(ProgrammeText::labelSeparator),
                                 sy, LS::text, false);
    // The lead stays on one line, while the unit beside it takes the remaining width and may wrap.
    unitLead->setWordWrap(false);
    const QString department = checkIn.person.department.name;
    m_unit = checkInText(department.isEmpty() ? unknown : department, sy,
                         department.isEmpty() ? LS::faded : LS::text, false);
    m_unit->setObjectName(QStringLiteral("CheckInUnit"));
    unitRow->addWidget(unitLead, 0, Qt::AlignTop);
    unitRow->addWidget(m_unit, 1);
    column->addLayout(unitRow);
    // The stretch takes up the spare height and pushes the action line to the bottom.
    column->addStretch(1);
    m_action = checkInText(actionLine(checkIn, vietnamese), sy, LS::text, false);
    m_action->setObjectName(QStringLiteral("CheckInAction"));
    column->addWidget(m_action);
    row->addWidget(textColumn, 1);
}

// Uses the photo size, radius and gap of the real card, so the photo area keeps its dimensions
// when the entry replaces it.
CheckInShimmer::CheckInShimmer(const RelativeUnit &sy, const RelativeUnit &sx, bool vietnamese,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CheckInShimmer"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, int(sy(LS::cardGap)), 0, int(sy(LS::cardGap)));
    row->setSpacing(int(sx(LS::checkInGap)));
    MyNetworkImage::Options square;
    // No url is set, so the square has only this name and the background colour to show.
    square.name = ProgrammeTexts::of(vietnamese).text(ProgrammeText::checkIn);
    square.backgroundColor = AppColors::of(LS::shimmerSquare);
    square.height = LS::photo;
    square.width = LS::photo;
    square.radius = LS::photoRadius;
    row->addWidget(new MyNetworkImage(sy, square), 0, Qt::AlignTop);
    auto *bars = new QWidget;
    bars->setFixedHeight(int(sy(LS::photo)));
    auto *column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ShimmerBar(sy, 0.6));
    column->addWidget(new ShimmerBar(sy, 0.8));
    // Two bars above the stretch and one below mirror the name, the unit and the action line.
    column->addStretch(1);
    column->addWidget(new ShimmerBar(sy, 0.8));
    row->addWidget(bars, 1);
}

} // namespace zara::programmes
