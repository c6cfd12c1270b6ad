/*
 * Lets an agent record the outcome of a call and files it. Taps change a few fields (open heading,
 * status, survey answer, photo) and then call rebuild(), which redraws what lies above and below
 * the note from those fields; the note field itself lives as long as the form. save() starts the
 * coroutine runSave(), which checks the entries, sends them behind a busy dialog and, on success,
 * closes the surrounding screen with the campaign id. Because the form can disappear while a
 * coroutine waits, members are reached through a QPointer after a suspension. Edited photos are
 * files owned by the form, picked ones are not.
 */
#include "campaigns/screens/call_result/result_contact.h"

#include "campaigns/call_actions/call_result_calls.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/campaigns_log.h"
#include "campaigns/localization/campaign_texts.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/files/private_file_area.h"
#include "platform/guarded_zone.h"
#include "ui/camera/camera_sheet.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/image_editor/image_editor_page.h"
#include "ui/navigation/navigator.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

const CampaignTexts &resultTexts(bool vietnamese)
{
    return CampaignTexts::of(vietnamese);
}

// A tappable row: the whole row reacts, its contents only show.
class ResultTapRow final : public QWidget
{
public:
    ResultTapRow(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The handler may run rebuild() straight away and so retire this row during its own event.
    // That works because rebuild() uses deleteLater(), which leaves the row and m_onTap alive
    // until the event has returned.
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QFrame *resultDivider()
{
    // Returned without a parent; the column it is added to becomes responsible for it.
    // QColor::name() drops the alpha part of the constant.
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor::fromRgba(CallResultStyle::divider).name()));
    return line;
}

} // namespace

ResultContact::ResultContact(ResultContactDeps deps, CallActionData actions,
                             qint64 idCampaignPhonestock, qint64 campaignId, RelativeUnit sx,
                             RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_actions(std::move(actions))
    , m_idPhonestock(idCampaignPhonestock)
    , m_campaignId(campaignId)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("resultContact"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#resultContact { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(m_sx(CallResultStyle::side)), px(m_sy(CallResultStyle::padding)),
                               px(m_sx(CallResultStyle::side)), px(m_sy(CallResultStyle::padding)));
    layout->setSpacing(px(m_sy(CallResultStyle::gap)));
    // The field has to exist before buildNote(), which places it in the note section.
    m_noteField = new QPlainTextEdit;
    m_noteField->setObjectName(QStringLiteral("noteField"));
    m_noteField->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: %2; }")
            .arg(QColor::fromRgba(CallResultStyle::accent).name(),
                 cssPx(CallResultStyle::noteRadiusPx)));
    // The height limits follow the font: with a line spacing of 16, a limit of 5 lines would give
    // 80 pixels plus the slack. Beyond the maximum the text scrolls inside the field.
    const int lineHeight = m_noteField->fontMetrics().lineSpacing();
    m_noteField->setMaximumHeight(lineHeight * CallResultStyle::noteMaxLines +
                                  CallResultStyle::noteSlackPx);
    m_noteField->setMinimumHeight(lineHeight * CallResultStyle::noteMinLines +
                                  CallResultStyle::noteSlackPx);
    // buildNote() creates m_noteEnd, which showNoteEnd() uses without a test, so the signal is
    // connected after it. The direct call to showNoteEnd() sets the first mark, as no text change
    // has happened yet.
    m_noteSection = buildNote();
    connect(m_noteField, &QPlainTextEdit::textChanged, this, [this] { showNoteEnd(); });
    showNoteEnd();
    // This stretch stays the last item of the layout: rebuild() inserts its three widgets at 0, 1
    // and 2 and so pushes it to index 3.
    layout->addStretch(1);
    rebuild();
}

// An edited copy still held by the form is deleted with it; a file the agent picked stays on disk.
ResultContact::~ResultContact()
{
    *m_alive = false;
    dropOwnCopy();
}

// Decides whether rebuild() draws the survey: not without a status, and not for 4, 5 or 8. Status
// 1, for example, shows it.
bool ResultContact::surveyShown() const
{
    return m_status != kNone && m_status != 4 && m_status != 5 && m_status != 8;
}

// At most one heading is open. With m_expanded at 2, a tap on 2 gives -1 and a tap on 0 gives 0.
// For the headings with id 3 or 4 the chosen status is dropped as well, on opening and on closing
// alike, which also hides the survey and dims the save button.
void ResultContact::tapCallAction(int index)
{
    if (index < 0 || index >= m_actions.call_actions.size())
        return;
    m_expanded = m_expanded == index ? -1 : index;
    const qint64 id = m_actions.call_actions[index].id;
    if (id == 3 || id == 4)
        m_status = kNone;
    rebuild();
}

void ResultContact::tapOptionRow(qint64 idStatus)
{
    // Tests the status being left, so it has to come before the assignment. Going from 4 to 1
    // clears the survey answer before the survey comes into view, while going from 1 to 2 keeps
    // it.
    if (m_status == 4 || m_status == 5 || m_status == 8)
        m_survey = kNone;
    m_status = idStatus;
    rebuild();
}

// Reached by a click on the radio button itself, which does not pass through the row's handler. It
// sets the status alone and leaves the survey answer as it is.
void ResultContact::tapOptionRadio(qint64 idStatus)
{
    m_status = idStatus;
    rebuild();
}

void ResultContact::tapSurvey(qint64 idSurvey)
{
    m_survey = idSurvey;
    rebuild();
}

QString ResultContact::note() const
{
    return m_noteField->toPlainText();
}

// setPlainText() emits textChanged, so showNoteEnd() updates the mark beside the field without a
// call from here.
void ResultContact::setNote(const QString &note)
{
    m_noteField->setPlainText(note);
}

// Cuts the outer blanks of the note and puts nothing between it and the new text, so a gap has to
// be part of the text. The dictation sheet is opened while the note is empty, in which case the
// text becomes the whole note.
void ResultContact::appendDictation(const QString &text)
{
    setNote(note().trimmed() + text);
}

void ResultContact::setPickedPhoto(const QString &path)
{
    // Has to run while m_photo still names the old file. The flag is then false, so the picked
    // file, which belongs to the agent, is not deleted later by dropOwnCopy().
    dropOwnCopy();
    m_photo = path;
    m_photoIsOwnCopy = false;
    rebuild();
}

// Encodes the picture as PNG in memory, writes it to the private file area and adopts the new
// file. On failure it shows a message and returns false, leaving the former photo untouched.
bool ResultContact::takeEditedPhoto(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = !image.isNull() && image.save(&buffer, "PNG");
    std::optional<QString> path;
    // Without a file area the path stays empty, which the next test treats like a failed write.
    if (encoded && m_deps.files)
        path = m_deps.files->write(QStringLiteral("edited_image_"), QStringLiteral(".png"), bytes);
    if (!path || !QFile::exists(*path)) {
        MyToast::show(resultTexts(m_deps.vietnamese).text(CampaignText::editedPhotoNotSaved),
                      MyToastType::fail);
        return false;
    }
    // The former copy is deleted after the new file is known to exist; done earlier, a failed
    // write would cost the agent the photo already attached.
    dropOwnCopy();
    m_photo = path;
    m_photoIsOwnCopy = true;
    rebuild();
    return true;
}

void ResultContact::removePhoto()
{
    dropOwnCopy();
    m_photo.reset();
    rebuild();
}

// Deletes the file just when the form wrote it itself, and clears the flag so that a second call
// does nothing. m_photo is left naming the old path, so callers that live on assign or reset it
// next.
void ResultContact::dropOwnCopy()
{
    if (m_photo && m_photoIsOwnCopy)
        QFile::remove(*m_photo);
    m_photoIsOwnCopy = false;
}

// Gives the last parent id stored for this phone stock: with id_parent {11, 15} the result is 15.
// An entry with an empty list is passed over. Without a result, runSave() files the call as a new
// one instead of attaching it to a parent.
std::optional<qint64> ResultContact::savedParentId() const
{
    if (!m_deps.callIds)
        return std::nullopt;
    // Whatever kind the state is, only the entry of this phone stock counts.
    const QList<SaveCallIdModel> &all =
        std::visit([](const auto &s) -> const QList<SaveCallIdModel> & { return s.all; },
                   m_deps.callIds->state());
    for (const SaveCallIdModel &entry : all)
        if (entry.id_campaign_phonestock == m_idPhonestock && !entry.id_parent.isEmpty())
            return entry.id_parent.last();
    return std::nullopt;
}

// Returns at once while a request is out, since m_saving is cleared again when the answer has been
// dealt with.
void ResultContact::save()
{
    if (m_saving)
        return;
    spawn([this] { return runSave(); }, QStringLiteral("call result"));
}

QCoro::Task<> ResultContact::runSave()
{
    // The agent may leave the screen while the coroutine waits, so self is tested after a
    // suspension before members are used. Exits with the form still alive emit saveFinished(), so
    // a listener hears of the end even when nothing was sent.
    QPointer<ResultContact> self(this);
    const CampaignTexts &texts = resultTexts(m_deps.vietnamese);
    bool online = false;
    // The local shared_ptr keeps the checker alive across the wait. Without a checker online stays
    // false, and the save ends as if there were no connection.
    if (const std::shared_ptr<ConnectivityChecker> checker = m_deps.connectivity) {
        auto checking = checker->hasConnection();
        online = co_await checking;
    }
    if (!self)
        co_return;
    if (!online) {
        MyToast::show(texts.text(CampaignText::noInternet), MyToastType::fail);
        Q_EMIT saveFinished();
        co_return;
    }
    std::optional<qint64> parent;
    // A parent call is looked up for status 0 alone; it decides which of the two requests is sent
    // below.
    if (m_status == 0)
        parent = savedParentId();
    if (!parent) {
        // Status 1 needs a photo and says so. With no status chosen the attempt ends without a
        // message, which is why the dimmed save button can still be tapped.
        if (m_status == 1 && !m_photo) {
            MyToast::show(texts.text(CampaignText::photoRequired), MyToastType::fail);
            Q_EMIT saveFinished();
            co_return;
        }
        if (m_status == kNone) {
            Q_EMIT saveFinished();
            co_return;
        }
    }
    m_saving = true;
    auto *dialog = new LoadingDialog(texts.text(CampaignText::processing));
    dialog->setObjectName(QStringLiteral("resultSaving"));
    m_busyDialog = dialog;
    showAppDialog(this, dialog, false);
    // What the answer needs outlives the form.
    const std::shared_ptr<CallResultCalls> calls = m_deps.calls;
    const std::shared_ptr<SaveCallIdBloc> callIds = m_deps.callIds;
    // A guarded pointer, because the dialog can be gone by the time the reply arrives.
    const QPointer<QWidget> busy = m_busyDialog;
    // The entries are copied before the request, so what is sent does not depend on later edits or
    // on the form still existing. With no photo the path is an empty string.
    const QString noteText = note();
    const QString path = m_photo.value_or(QString());
    const qint64 survey = m_survey;
    const qint64 status = m_status;
    const qint64 idPhonestock = m_idPhonestock;
    const qint64 campaignId = m_campaignId;
    // Stays empty when the request throws; the exception is logged, and the empty reply leads to
    // the general failure message.
    std::optional<SubmitCall> reply;
    try {
        if (parent) {
            auto sending =
                calls->submitCallAction1(noteText, path, survey, idPhonestock, status, *parent);
            reply = co_await sending;
        } else {
            auto sending = calls->submitCallAction(noteText, path, survey, idPhonestock, status);
            reply = co_await sending;
        }
    } catch (const std::exception &error) {
        qCWarning(lcCampaigns) << "call result not filed:" << error.what();
    }
    // The dialog is closed before the result is handled and whether or not the form still exists;
    // otherwise it would stay over the application. The route is found by its view, which is
    // either the dialog or an ancestor of it.
    if (busy) {
        if (Navigator *root = Navigator::rootOf(busy))
            for (Route *route : root->routes())
                if (route->view() && (route->view() == busy || route->view()->isAncestorOf(busy)))
                    Navigator::closeRoute(route);
    }
    if (self)
        self->m_saving = false;
    if (!reply) {
        MyToast::show(texts.text(CampaignText::unachievable), MyToastType::fail);
    } else if (reply->success) {
        MyToast::show(reply->message, MyToastType::success);
        // Once the parent call has been used, its stored entry is cleared, even if the form has
        // closed meanwhile. After a failure it stays, so a further attempt finds the same parent.
        if (parent && callIds)
            callIds->add(ClearSaveCallId{idPhonestock});
        if (self) {
            Q_EMIT self->saved(campaignId);
            // Looks for the route whose view contains the form. On top it is popped with the
            // campaign id, which the awaiting caller receives: for campaign 42, the value 42.
            // Covered by another route, it is closed directly, because pop() would take the wrong
            // one. The break ends the walk once the routes have changed.
            if (Navigator *navigator = Navigator::of(self)) {
                for (Route *route : navigator->routes()) {
                    QWidget *view = route->view();
                    if (view && view->isAncestorOf(self)) {
                        if (route == navigator->topRoute())
                            navigator->pop(QVariant::fromValue(campaignId));
                        else
                            Navigator::closeRoute(route);
                        break;
                    }
                }
            }
        }
    } else {
        // A refusal without a text of its own falls back to the general message, so the toast is
        // not blank.
        const QString message = reply->message;
        MyToast::show(message.isEmpty() ? texts.text(CampaignText::unachievable) : message,
                      MyToastType::fail);
    }
    // Tested once more because closing the route may have destroyed the form.
    if (self)
        Q_EMIT self->saveFinished();
}

// Redraws the form from its fields; methods that change one of them call this last. On the first
// call m_body and m_tail are null and the loop skips them.
void ResultContact::rebuild()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    for (QWidget *old : {m_body, m_tail}) {
        if (!old)
            continue;
        layout->removeWidget(old);
        // Deletion is deferred because rebuild() is often called from a handler of a widget inside
        // the old body or tail.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // The note section stays as it is (typing never redraws the form); what lies above and below
    // it is drawn anew.
    layout->removeWidget(m_noteSection);
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(m_sy(CallResultStyle::sectionGap)));
    column->addWidget(buildActions());
    if (surveyShown()) {
        column->addWidget(resultDivider());
        column->addWidget(buildSurvey());
    }
    column->addWidget(resultDivider());

    m_tail = new QWidget;
    auto *tail = new QVBoxLayout(m_tail);
    tail->setContentsMargins(0, 0, 0, 0);
    tail->setSpacing(px(m_sy(CallResultStyle::sectionGap)));
    tail->addWidget(buildPhoto());
    auto *saveButton =
        new QPushButton(resultTexts(m_deps.vietnamese).text(CampaignText::saveResult));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setCursor(Qt::PointingHandCursor);
    saveButton->setMinimumHeight(px(m_sy(CampaignsStyle::buttonHeight)));
    // Dimmed while nothing is chosen, yet it reacts to taps all the same.
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                       " border-radius: %2; font-weight: bold; }")
            .arg(AppColors::css(m_status == kNone ? CallResultStyle::saveDimmed
                                                  : CallResultStyle::saveFill),
                 cssPx(CallResultStyle::saveRadiusPx)));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    tail->addWidget(saveButton);
    // The fixed positions put the parts before the stretch added in the constructor: choices at 0,
    // note at 1, photo and save button at 2.
    layout->insertWidget(0, m_body);
    layout->insertWidget(1, m_noteSection);
    layout->insertWidget(2, m_tail);
}

QWidget *ResultContact::buildActions()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("callActions"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < m_actions.call_actions.size(); ++i) {
        const CallActionItem &item = m_actions.call_actions[i];
        // Only the index is captured, and tapCallAction() checks it against the list again.
        // Calling it directly from the row is possible because rebuild() defers the row's
        // deletion.
        auto *heading = new ResultTapRow([this, i] { tapCallAction(i); });
        heading->setObjectName(QStringLiteral("callAction-%1").arg(i));
        auto *row = new QHBoxLayout(heading);
        row->setContentsMargins(0, px(m_sy(CallResultStyle::sectionGap)), 0,
                                px(m_sy(CallResultStyle::sectionGap)));
        auto *chevron = new QToolButton;
        chevron->setArrowType(m_expanded == i ? Qt::UpArrow : Qt::DownArrow);
        chevron->setAutoRaise(true);
        // Lets clicks on the arrow fall through to the heading, so the whole row reacts; the
        // button would otherwise consume them.
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron);
        row->addWidget(
            campaignLabel(item.name, px(m_sy(CampaignsStyle::textFont)), AppColors::black, true),
            1);
        column->addWidget(heading);
        // Options are built for the open heading alone. A chosen status stays in m_status while
        // its heading is closed and is shown as checked when it opens again.
        if (m_expanded != i)
            continue;
        for (const CallOption &option : item.options) {
            const qint64 idStatus = option.id_status;
            auto *optionRow = new ResultTapRow([this, idStatus] { tapOptionRow(idStatus); });
            optionRow->setObjectName(QStringLiteral("option-%1").arg(idStatus));
            optionRow->setFixedHeight(px(m_sy(CallResultStyle::optionRow)));
            auto *line = new QHBoxLayout(optionRow);
            line->setContentsMargins(px(m_sx(CallResultStyle::optionIndent)), 0, 0, 0);
            auto *radio = new QRadioButton;
            radio->setObjectName(QStringLiteral("optionRadio-%1").arg(idStatus));
            // The check mark follows m_status and not Qt's grouping. A click on the chosen radio
            // unchecks it for a moment, then tapOptionRadio() sets the same status and the redrawn
            // button is checked again.
            radio->setAutoExclusive(false);
            radio->setChecked(m_status == idStatus);
            // Queued because the redraw retires this radio button, which must first finish
            // emitting its signal.
            connect(radio, &QRadioButton::clicked, this, [this, idStatus] {
                QMetaObject::invokeMethod(
                    this, [this, idStatus] { tapOptionRadio(idStatus); }, Qt::QueuedConnection);
            });
            line->addWidget(radio);
            line->addWidget(
                campaignLabel(option.name, px(m_sy(CampaignsStyle::textFont)), AppColors::black),
                1);
            column->addWidget(optionRow);
        }
    }
    return box;
}

// Used while surveyShown() is true. The rows mirror m_survey, and unlike the options, a tap on the
// row and a click on its radio button lead to the same method.
QWidget *ResultContact::buildSurvey()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("surveySection"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(campaignLabel(m_actions.answer_survey.name,
                                    px(m_sy(CampaignsStyle::textFont)), AppColors::black, true));
    for (const SurveyOption &option : m_actions.answer_survey.options) {
        const qint64 idSurvey = option.id_survey;
        auto *row = new ResultTapRow([this, idSurvey] { tapSurvey(idSurvey); });
        row->setObjectName(QStringLiteral("survey-%1").arg(idSurvey));
        row->setFixedHeight(px(m_sy(CallResultStyle::surveyRow)));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *radio = new QRadioButton;
        radio->setAutoExclusive(false);
        radio->setChecked(m_survey == idSurvey);
        // Deferred for the same reason as with the option radios: tapSurvey() redraws the form and
        // retires the button that is still emitting.
        connect(radio, &QRadioButton::clicked, this, [this, idSurvey] {
            QMetaObject::invokeMethod(
                this, [this, idSurvey] { tapSurvey(idSurvey); }, Qt::QueuedConnection);
        });
        line->addWidget(radio);
        line->addWidget(
            campaignLabel(option.name, px(m_sy(CampaignsStyle::textFont)), AppColors::black), 1);
        column->addWidget(row);
    }
    return box;
}

// Runs once, from the constructor. rebuild() moves the finished section within the layout but does
// not make it again, so cursor, selection and undo history survive a redraw.
QWidget *ResultContact::buildNote()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("noteSection"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(campaignLabel(m_actions.call_note.name, px(m_sy(CampaignsStyle::textFont)),
                                    AppColors::black, true));
    auto *row = new QHBoxLayout;
    row->addWidget(m_noteField, 1);
    m_noteEnd = new QToolButton;
    m_noteEnd->setAutoRaise(true);
    connect(m_noteEnd, &QToolButton::clicked, this, [this] {
        // One button has two jobs, chosen by the text at the moment of the click. Clearing goes
        // through setNote(), which brings the microphone back.
        if (!note().isEmpty()) {
            setNote({});
            return;
        }
        // The sheet may deliver its text after the form has gone, so the callback holds a guarded
        // pointer.
        QPointer<ResultContact> self(this);
        MySpeechToText::openSheet(
            this, note(),
            [self](const QString &text) {
                if (self)
                    self->appendDictation(text);
            },
            m_sx, m_sy);
    });
    row->addWidget(m_noteEnd, 0, Qt::AlignTop);
    column->addLayout(row);
    return box;
}

void ResultContact::showNoteEnd()
{
    // A microphone while the note is empty, a clear mark otherwise.
    const bool empty = note().isEmpty();
    // The object name changes together with the mark, so a lookup by name finds the button under
    // the job it currently does.
    m_noteEnd->setObjectName(empty ? QStringLiteral("dictate") : QStringLiteral("clearNote"));
    m_noteEnd->setText(empty ? QStringLiteral("🎤") : QStringLiteral("✕"));
}

QWidget *ResultContact::buildPhoto()
{
    const CampaignTexts &texts = resultTexts(m_deps.vietnamese);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *photoRow = new ResultTapRow([this] { openPhotoChooser(); });
    photoRow->setObjectName(QStringLiteral("photoRow"));
    auto *line = new QHBoxLayout(photoRow);
    line->setContentsMargins(0, px(m_sy(CallResultStyle::sectionGap)), 0,
                             px(m_sy(CallResultStyle::sectionGap)));
    line->addWidget(campaignLabel(texts.text(CampaignText::updatePhoto),
                                  px(m_sy(CampaignsStyle::textFont)), AppColors::black),
                    1);
    line->addWidget(campaignLabel(QStringLiteral("📷"), px(m_sy(CampaignsStyle::titleFont)),
                                  CampaignsStyle::grey));
    column->addWidget(photoRow);
    // The file is looked for at each redraw, because a picked photo lies outside the form's
    // control and may have been moved or deleted since.
    if (m_photo && QFile::exists(*m_photo)) {
        const int side = px(m_sx(CallResultStyle::photo));
        auto *preview = new QWidget;
        preview->setObjectName(QStringLiteral("photoPreview"));
        preview->setFixedSize(side, side);
        // The children of the preview are placed by hand without a layout. Later siblings lie on
        // top, so the picture has to be created before the two buttons that overlap it.
        auto *picture = new QLabel(preview);
        picture->setTextFormat(Qt::PlainText);
        picture->setGeometry(0, 0, side, side);
        QImageReader reader(*m_photo);
        // Applies the orientation stored in the picture, so a photo taken with the camera turned
        // appears upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // A file that exists but cannot be decoded gets a warning sign; the preview and its remove
        // button remain, so the agent can still take it off.
        if (image.isNull()) {
            picture->setText(QStringLiteral("⚠"));
            picture->setAlignment(Qt::AlignCenter);
            picture->setStyleSheet(QStringLiteral("color: %1; font-size: %2;")
                                       .arg(QColor::fromRgba(CallResultStyle::accent).name(),
                                            cssPx(CallResultStyle::photoGlyphPx)));
        } else {
            // Scales until the square is covered and lets the rest overhang: for a side of 100, a
            // 400 by 200 picture becomes 200 by 100, and the label's edge cuts off what exceeds
            // it.
            picture->setPixmap(QPixmap::fromImage(image.scaled(
                side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
        }
        auto *close = new QToolButton(preview);
        close->setObjectName(QStringLiteral("removePhoto"));
        close->setText(QStringLiteral("✕"));
        const int button = CallResultStyle::photoButtonPx;
        close->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; background: white; border-radius: %2; }")
                .arg(QColor::fromRgba(CallResultStyle::accent).name(), cssPx(button / 2)));
        close->setGeometry(0, 0, button, button);
        // Removal is queued because removePhoto() redraws the form and retires the preview this
        // button belongs to.
        connect(close, &QToolButton::clicked, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { removePhoto(); }, Qt::QueuedConnection);
        });
        auto *edit = new QToolButton(preview);
        edit->setObjectName(QStringLiteral("editPhoto"));
        edit->setText(QStringLiteral("✎"));
        edit->setStyleSheet(
            QStringLiteral("QToolButton { color: white; background: %1; border-radius: %2; }")
                .arg(QColor::fromRgba(CallResultStyle::editFill).name(), cssPx(button / 2)));
        // Aligned to the right edge, opposite the remove button: with a side of 90 and a button of
        // 24 it starts at 66.
        edit->setGeometry(side - button, 0, button, button);
        connect(edit, &QToolButton::clicked, this,
                [this] { spawn([this] { return editPhoto(); }, QStringLiteral("photo edit")); });
        column->addWidget(preview);
    }
    return box;
}

void ResultContact::openPhotoChooser()
{
    const CampaignTexts &texts = resultTexts(m_deps.vietnamese);
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("photoChooser"));
    auto *column = new QVBoxLayout(sheet);
    column->addWidget(campaignLabel(texts.text(CampaignText::choosePicture),
                                    px(m_sy(CampaignsStyle::titleFont)), AppColors::black, true));
    auto *buttons = new QHBoxLayout;
    auto *camera = new QPushButton(texts.text(CampaignText::camera));
    camera->setObjectName(QStringLiteral("chooseCamera"));
    auto *picture = new QPushButton(texts.text(CampaignText::picture));
    picture->setObjectName(QStringLiteral("choosePicture"));
    buttons->addWidget(camera);
    buttons->addWidget(picture);
    column->addLayout(buttons);
    ModalSheetRoute *route = MyBottomSheet::openInKitFrame(this, sheet, m_sx, m_sy, 20, 20);
    QPointer<ResultContact> self(this);
    // Holds a guarded pointer to the route, so closing does nothing if the sheet has already been
    // dismissed by other means.
    const auto closeSheet = [route = QPointer<ModalSheetRoute>(route)] {
        if (route)
            Navigator::closeRoute(route);
    };
    connect(camera, &QPushButton::clicked, sheet, [self, closeSheet] {
        closeSheet();
        // The camera sheet hands nothing back: the photo stays as it is.
        if (self)
            Camera::openSheet(self, self->m_sx, self->m_sy);
    });
    // The sheet is closed before the file dialog opens, so the two are not stacked. The connection
    // is bound to the sheet and ends with it.
    connect(picture, &QPushButton::clicked, sheet, [self, closeSheet] {
        closeSheet();
        if (self)
            self->pickPicture();
    });
}

void ResultContact::pickPicture()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp)"));
    // An empty path means the dialog was cancelled; the present photo is kept.
    if (!path.isEmpty())
        setPickedPhoto(path);
}

// Opens the attached photo in the editor and waits for the outcome. The edited picture is stored
// as a separate file by takeEditedPhoto(), so the picked original is not overwritten.
QCoro::Task<> ResultContact::editPhoto()
{
    if (!m_photo)
        co_return;
    QPointer<ResultContact> self(this);
    QImageReader reader(*m_photo);
    // The orientation is applied before editing, so the pixels handed to the editor are upright
    // and the PNG written later needs no orientation mark.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    auto editing = ImageEditorPage::open(Navigator::of(this), image, m_sy, m_sx);
    const std::optional<QImage> edited = co_await editing;
    // Ends without a change when the form has gone or the editor returned no picture. The result
    // of takeEditedPhoto() can be ignored, because it reports a failure to the agent itself.
    if (!self || !edited)
        co_return;
    self->takeEditedPhoto(*edited);
}

} // namespace zara::campaigns
