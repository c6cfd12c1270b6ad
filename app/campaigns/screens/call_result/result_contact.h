#pragma once

#include "campaigns/call_actions/call_action_records.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zara {
class ConnectivityChecker;
class PrivateFileArea;
} // namespace zara

namespace zara::campaigns {

class CallResultCalls;
class SaveCallIdBloc;

// What the call result form is made with.
struct ResultContactDeps
{
    std::shared_ptr<CallResultCalls> calls;
    // The saved call ids of the dials; only this phone stock's entry is ever used.
    std::shared_ptr<SaveCallIdBloc> callIds;
    // Asked before saving; none counts as offline.
    std::shared_ptr<ConnectivityChecker> connectivity;
    // Where edited photos are written; they go with it.
    std::shared_ptr<PrivateFileArea> files;
    bool vietnamese = true;
};

// The result of a call to one phone stock: a status among the call actions, the survey answer
// (sent even while the status hides it), a note and a photo. There is no call-back time field:
// the submission has no key for it. Saving files the
// result, under this phone stock's last saved call id when the status is 0 and one is saved;
// on success the page that holds the form closes with the campaign id as its value.
class ResultContact final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kNone = -1;

    ResultContact(ResultContactDeps deps, CallActionData actions, qint64 idCampaignPhonestock,
                  qint64 campaignId, RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);
    ~ResultContact() override;

    // Taps. A call action's heading expands it (collapsing the others) or collapses it; the
    // actions with id 3 and 4 also clear the status. A row of an option clears the survey
    // answer when the status before was 4, 5 or 8; its radio button does not.
    void tapCallAction(int index);
    void tapOptionRow(qint64 idStatus);
    void tapOptionRadio(qint64 idStatus);
    void tapSurvey(qint64 idSurvey);

    qint64 selectedStatus() const { return m_status; }
    qint64 selectedSurvey() const { return m_survey; }
    int expandedAction() const { return m_expanded; }
    bool surveyShown() const;

    QString note() const;
    void setNote(const QString &note);
    // The dictation's text joins the note without its trailing blanks.
    void appendDictation(const QString &text);

    // The photo to send: a picked picture, or an edited copy the form wrote itself.
    std::optional<QString> photo() const { return m_photo; }
    void setPickedPhoto(const QString &path);
    // Writes the edited picture into the private folder and takes it as the photo (the copy it
    // replaces goes); false, with a notice, when it cannot be written.
    bool takeEditedPhoto(const QImage &image);
    void removePhoto();

    // The save button's action (it runs on its own; see saving()).
    void save();
    bool saving() const { return m_saving; }

Q_SIGNALS:
    // A result was filed; the page holding the form is being closed with campaignId.
    void saved(qint64 campaignId);
    // A save ended, whatever it came to.
    void saveFinished();

private:
    void rebuild();
    QWidget *buildActions();
    QWidget *buildSurvey();
    QWidget *buildNote();
    void showNoteEnd();
    QWidget *buildPhoto();
    QCoro::Task<> runSave();
    std::optional<qint64> savedParentId() const;
    void openPhotoChooser();
    void pickPicture();
    QCoro::Task<> editPhoto();
    void dropOwnCopy();
    void closeBusyDialog();

    ResultContactDeps m_deps;
    CallActionData m_actions;
    qint64 m_idPhonestock;
    qint64 m_campaignId;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    qint64 m_status = kNone;
    qint64 m_survey = kNone;
    int m_expanded = -1;
    std::optional<QString> m_photo;
    bool m_photoIsOwnCopy = false;
    bool m_saving = false;
    QWidget *m_body = nullptr;
    QWidget *m_tail = nullptr;
    QWidget *m_noteSection = nullptr;
    QToolButton *m_noteEnd = nullptr;
    QPlainTextEdit *m_noteField = nullptr;
    QPointer<QWidget> m_busyDialog;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zara::campaigns
