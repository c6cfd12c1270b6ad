/*
 * Turns a CSV file of Base64 text into pictures on screen and in the gallery. pickFiles reads the
 * chosen file into m_rows, showRows draws one entry for each row, and downloadFile saves the rows
 * through the gallery; the last two both decode through pictureOf, so they agree on which rows are
 * bad. The chosen file, the rows and the scanning and downloading flags decide what the sheet
 * offers. refresh reads them all, so a change to them must be followed by a call to it.
 */
#include "menu/screens/convert_base64.h"

#include "menu/localization/menu_texts.h"
#include "menu/screens/menu_style.h"
#include "menu/screens/picture_gallery.h"
#include "platform/guarded_zone.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace zara::menu {

namespace {

QPushButton *sheetButton(const QString &glyph, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(glyph, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; font-size: %2; padding: %3; }"
                       "QPushButton:disabled { color: %4; }")
            .arg(AppColors::css(MenuStyle::fadedInk), cssPx(MenuStyle::sheetGlyphPx),
                 cssPx(MenuStyle::sheetGlyphPaddingPx),
                 AppColors::css(MenuStyle::sheetGlyphDisabled)));
    return button;
}

} // namespace

ConvertBase64::ConvertBase64(RelativeUnit sy, RelativeUnit sx,
                             std::shared_ptr<FileDialogPort> dialogs,
                             std::shared_ptr<PictureGallery> gallery, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_dialogs(std::move(dialogs))
    , m_gallery(std::move(gallery))
{
    setObjectName(QStringLiteral("ConvertBase64"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ConvertBase64 { background: white; border-top-left-radius: "
                                 "%1; border-top-right-radius: %1; }")
                      .arg(cssPx(MenuStyle::sheetRadiusPx)));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(MenuStyle::sheetPaddingPx, MenuStyle::sheetPaddingPx,
                               MenuStyle::sheetPaddingPx,
                               MenuStyle::sheetBottomPx + MenuStyle::bottomSpacePx);
    column->setSpacing(MenuStyle::sheetGapPx);

    m_attach = new QPushButton(QStringLiteral("📎"), content);
    m_attach->setObjectName(QStringLiteral("attach"));
    m_attach->setCursor(Qt::PointingHandCursor);
    m_attach->setMinimumHeight(MenuStyle::attachHeightPx);
    m_attach->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid black; border-radius: "
                                           "%1; background: white; font-size: %2; }")
                                .arg(cssPx(MenuStyle::cornerPx), cssPx(MenuStyle::attachGlyphPx)));
    connect(m_attach, &QPushButton::clicked, this, &ConvertBase64::pickFiles);
    column->addWidget(m_attach);

    m_fileRow = new QWidget(content);
    auto *fileLayout = new QHBoxLayout(m_fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    auto *card = new QWidget(m_fileRow);
    card->setObjectName(QStringLiteral("fileCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#fileCard { background: white; border: 1px solid %1; border-radius: %2; }")
            .arg(AppColors::css(MenuStyle::fileCardBorder), cssPx(MenuStyle::cornerPx)));
    auto *cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(MenuStyle::fileCardStartPx, MenuStyle::fileCardPaddingPx,
                                   MenuStyle::fileCardPaddingPx, MenuStyle::fileCardPaddingPx);
    m_fileName = new PlainLabel(card);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    m_fileName->setStyleSheet(
        QStringLiteral("color: black; font-size: %1;").arg(cssPx(MenuStyle::fileNamePx)));
    cardLayout->addWidget(m_fileName, 1);
    m_busy = new PlainLabel(QStringLiteral("•••"), card);
    m_busy->setObjectName(QStringLiteral("busy"));
    cardLayout->addWidget(m_busy);
    m_remove = sheetButton(QStringLiteral("−"), QStringLiteral("remove"), card);
    connect(m_remove, &QPushButton::clicked, this, &ConvertBase64::removeFile);
    cardLayout->addWidget(m_remove);
    fileLayout->addWidget(card, 1);
    m_save = sheetButton(QStringLiteral("⤓"), QStringLiteral("save"), m_fileRow);
    connect(m_save, &QPushButton::clicked, this, &ConvertBase64::downloadFile);
    fileLayout->addWidget(m_save);
    column->addWidget(m_fileRow);

    m_hint = new PlainLabel(content);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color: %1; font-size: %2; font-style: italic;")
                              .arg(AppColors::css(MenuStyle::hintInk), cssPx(MenuStyle::hintPx)));
    column->addWidget(m_hint);

    m_list = new QWidget(content);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(MenuStyle::pictureGapPx);
    column->addWidget(m_list);
    column->addStretch(1);
    scroll->setWidget(content);
    refresh();
}

// Only the row's first cell counts, and only if it is held as text: an empty row or a cell of
// another type gives nothing. Quotes and spaces are dropped before decoding, so a quoted "TW Fu"
// becomes TWFu and decodes to the three bytes of Man.
std::optional<QByteArray> ConvertBase64::pictureOf(const CsvRows::Row &row)
{
    if (row.isEmpty() || row.first().typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = row.first().toString();
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char(' '));
    // Without the abort option Qt skips characters outside the Base64 alphabet and decodes the
    // rest, so damaged text would pass as data. Characters outside Latin-1 turn into question
    // marks here, which are refused as well.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes without error to no bytes, so it needs its own check.
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return *decoded;
}

// Downloading is tested first, as a file is loaded then too. Scanning without a file means the
// choice is still being made, and that gives no hint; nor does a loaded file at rest.
QString ConvertBase64::hint() const
{
    const auto texts = MenuTexts::of(this);
    if (m_downloading)
        return texts->text(MenuText::downloading);
    if (!m_file && !m_scanning)
        return texts->text(MenuText::uploadCsvHint);
    if (m_file && m_scanning)
        return texts->text(MenuText::scanning);
    return {};
}

QList<QWidget *> ConvertBase64::entries() const
{
    QList<QWidget *> shown;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (QWidget *entry = m_listLayout->itemAt(i)->widget())
            shown << entry;
    }
    return shown;
}

void ConvertBase64::refresh()
{
    // The attach button and the file row take turns, so another file can be chosen only after the
    // first is removed.
    m_attach->setVisible(!m_file);
    m_attach->setEnabled(!m_scanning);
    m_fileRow->setVisible(m_file.has_value());
    m_fileName->setText(m_file ? QFileInfo(*m_file).fileName() : QString());
    m_busy->setVisible(m_scanning || m_downloading);
    m_remove->setEnabled(!m_scanning && !m_downloading);
    m_save->setVisible(!m_rows.isEmpty());
    m_save->setEnabled(!m_downloading);
    const QString hintText = hint();
    m_hint->setText(hintText);
    m_hint->setVisible(!hintText.isEmpty());
}

void ConvertBase64::showRows()
{
    // takeAt detaches an item and hands over its ownership, and deleting the item leaves its
    // widget alive, so both are deleted. With no rows this loop is all that has an effect, and it
    // empties the list.
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const CsvRows::Row &row : std::as_const(m_rows)) {
        auto *entry = new PlainLabel(m_list);
        const std::optional<QByteArray> bytes = pictureOf(row);
        QImage picture;
        if (bytes)
            picture.loadFromData(*bytes);
        // A row ends in one of three ways. Text such as abc! fails to decode and gets the warning
        // entry; TWFu decodes to bytes that are no picture and gets an empty entry; picture data
        // gets its image. Each row keeps an entry, so entries and rows match by position.
        if (!bytes) {
            entry->setObjectName(QStringLiteral("errorEntry"));
            entry->setText(QStringLiteral("⚠"));
            entry->setAlignment(Qt::AlignCenter);
            entry->setMinimumHeight(MenuStyle::errorEntryHeightPx);
            entry->setStyleSheet(
                QStringLiteral("background: %1; color: %2; font-size: %3; border-radius: %4;")
                    .arg(AppColors::css(MenuStyle::errorEntryFill),
                         QColor::fromRgba(MenuStyle::failureRed).name(),
                         cssPx(MenuStyle::errorGlyphPx), cssPx(MenuStyle::cornerPx)));
        } else {
            // Bytes that are not a picture show nothing.
            entry->setObjectName(picture.isNull() ? QStringLiteral("emptyEntry")
                                                  : QStringLiteral("pictureEntry"));
            if (!picture.isNull())
                entry->setPixmap(QPixmap::fromImage(picture));
        }
        m_listLayout->addWidget(entry, 0, Qt::AlignHCenter);
    }
}

void ConvertBase64::pickFiles()
{
    if (m_scanning || m_file)
        return;
    // Set before the dialog opens: if events are handled while it waits, a second click is turned
    // away by the check above.
    m_scanning = true;
    refresh();
    try {
        // A null dialog port counts as a cancelled dialog. Of several chosen files only the first
        // is used.
        const std::optional<QStringList> chosen =
            m_dialogs ? m_dialogs->openFiles(this, {QStringLiteral("csv")}) : std::nullopt;
        if (chosen && !chosen->isEmpty()) {
            // Stored before opening, which is what keeps the name on show if reading throws.
            m_file = chosen->first();
            refresh();
            QFile file(*m_file);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("The CSV file cannot be read");
            m_rows = CsvRows::parse(file.readAll());
            showRows();
        }
    } catch (...) {
        // The file stays shown with no rows; the user may remove it and choose again.
        GuardedZone::report(std::current_exception(), QStringLiteral("ConvertBase64"));
    }
    // Reached after success, cancel and failure alike, since the catch above does not rethrow;
    // otherwise the attach and remove buttons would stay locked.
    m_scanning = false;
    refresh();
}

void ConvertBase64::removeFile()
{
    if (m_scanning || m_downloading)
        return;
    m_file.reset();
    m_rows.clear();
    // m_rows is empty by now, so this only clears the old entries.
    showRows();
    refresh();
}

void ConvertBase64::downloadFile()
{
    if (m_downloading || m_rows.isEmpty())
        return;
    m_downloading = true;
    refresh();
    // The sheet may be closed while saving goes on. The loop therefore works on copies of the rows
    // and of the gallery pointer, and this guarded pointer turns null once the sheet is destroyed.
    QPointer<ConvertBase64> self(this);
    const QList<CsvRows::Row> rows = m_rows;
    auto gallery = m_gallery;
    spawn(
        [self, rows, gallery]() -> QCoro::Task<> {
            int saved = 0;
            int failed = 0;
            for (const CsvRows::Row &row : rows) {
                const std::optional<QByteArray> bytes = pictureOf(row);
                // An empty answer from save counts as saved. A row that does not decode, a null
                // gallery or a non-empty answer counts as failed, so the two counts add up to the
                // number of rows.
                if (bytes && gallery && gallery->save(*bytes).isEmpty())
                    ++saved;
                else
                    ++failed;
                // One save after the other, letting the sheet draw in between.
                QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(0));
                co_await pause;
            }
            // With the sheet gone there are no buttons to unlock and no place in the tree to look
            // up texts from, so the counts go unreported.
            if (!self)
                co_return;
            self->m_downloading = false;
            self->refresh();
            // Three rows, one damaged and two saved, put 2 in place of %1 and 1 in place of %2.
            const QString text = MenuTexts::of(self)
                                     ->text(MenuText::savedCounts)
                                     .arg(QString::number(saved), QString::number(failed));
            // A single failure is enough for the failure style, even when other rows were saved.
            MyToast::show(text, failed > 0 ? MyToastType::fail : MyToastType::success);
        },
        QStringLiteral("Base64 pictures"));
}

} // namespace zara::menu
