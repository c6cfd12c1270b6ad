// The call result form: the tap rules over the fixed status ids, and saving against the fake
// backend (the saved call id of this phone stock only, the photo rule, offline, failures), and
// the edited photo's file in the private folder.
#include "campaign_screens_fixture.h"
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_actions/call_result_calls.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/history/history_contact_repository.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/screens/call_result/note_history_contact.h"
#include "campaigns/screens/call_result/result_contact.h"
#include "platform/files/private_file_area.h"
#include "platform/store/preferences.h"
#include "support/fake_connectivity_checker.h"
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "ui/purchases/customer_tab_view.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// As the form gets both ids side by side, distinct values make a swap visible: the request must
// carry 7 and the page must close with 42.
constexpr qint64 kStock = 7;
constexpr qint64 kCampaign = 42;

// Three call actions whose positions 0, 1, 2 differ from their ids 1, 3, 4; tapCallAction takes
// the position, while the reset rule goes by the id. No status id is used twice, so an option can
// be tapped without naming its call action. Statuses 0, 1 and 2 show the survey, and 4, 5 and 8
// hide it.
json resultActionsJson()
{
    return {
        {"call_actions",
         {{{"id", 1},
           {"name", "Liên hệ được"},
           {"action", "contacted"},
           {"options",
            {{{"id_status", 0}, {"name", "Đồng ý"}},
             {{"id_status", 1}, {"name", "Đã mua (cần ảnh)"}},
             {{"id_status", 2}, {"name", "Phân vân"}}}}},
          {{"id", 3},
           {"name", "Không liên hệ được"},
           {"action", "missed"},
           {"options",
            {{{"id_status", 5}, {"name", "Thuê bao"}}, {{"id_status", 8}, {"name", "Sai số"}}}}},
          {{"id", 4},
           {"name", "Hẹn gọi lại"},
           {"action", "callback"},
           {"options", {{{"id_status", 4}, {"name", "Gọi lại sau"}}}}}}},
        {"answer_survey",
         {{"name", "Khách hàng quan tâm sản phẩm nào?"},
          {"options",
           {{{"id_survey", 11}, {"name", "Sữa"}}, {{"id_survey", 12}, {"name", "Tã"}}}}}},
        {"call_note", {{"name", "Ghi chú"}, {"type", "text"}}}};
}

// The parsed form of the same JSON, for forms built directly. The contact notes get that JSON from
// the backend instead, so both ways lead to equal choices.
CallActionData resultActions()
{
    return zara::fromJson<CallActionData>(resultActionsJson());
}

// Sizes go through unscaled, for both units the form takes.
RelativeUnit unit()
{
    return [](double v) { return v; };
}

// Offers two ways to test the form: as a plain local object where taps and texts matter, and as a
// page through openForm where saving, toasts and the closing value matter. The fake connectivity
// and the private folder are shared with the form, so a test can change or inspect them from
// outside.
class ResultContactTest : public CampaignScreensTest
{
protected:
    // Whether the saving dialog still shows.
    bool dialogOpen()
    {
        // The pause lets a dialog that is being closed disappear first. Visibility is then asked
        // of each match, since a closed dialog can stay among the window's children until it is
        // deleted.
        spin(30);
        for (QWidget *shown : window.findChildren<QWidget *>(QStringLiteral("resultSaving")))
            if (shown->isVisible())
                return true;
        return false;
    }

    // The calls run through the real repository to the fake backend, so a test sees the request as
    // it would be sent. The saved ids come from the shared bloc, which tests fill before and read
    // after a save.
    ResultContactDeps formDeps()
    {
        ResultContactDeps made;
        made.calls = RepositoryCallResultCalls::over(repositories.read<CallActionRepository>());
        made.callIds = read<SaveCallIdBloc>();
        made.connectivity = connectivity;
        made.files = files;
        made.vietnamese = vietnamese;
        return made;
    }

    // The form on a page of its own; result holds what the page was closed with.
    QPointer<ResultContact> openForm()
    {
        // Unlike the view's helper this one does not clear result. A test that opens several forms
        // can still expect an invalid value, as going back stores an invalid one.
        auto *form =
            new ResultContact(formDeps(), resultActions(), kStock, kCampaign, unit(), unit());
        auto pushing = navigator->push(new PageRoute(form));
        QCoro::connect(std::move(pushing), navigator,
                       [this](const QVariant &value) { result = value; });
        // The raw pointer is good for this wait, as nothing closes the page yet; callers get a
        // QPointer because a successful save may delete the form.
        waitUntil([&] { return form->isVisible(); }, 2000);
        spin(20);
        return form;
    }

    // Saves and waits until the save has ended.
    void saveAndWait(ResultContact *form)
    {
        bool ended = false;
        // Connected before save() is called: a refused save can end at once, and its signal would
        // be missed by a later connection.
        QObject::connect(form, &ResultContact::saveFinished, form, [&] { ended = true; });
        form->save();
        ASSERT_TRUE(waitUntil([&] { return ended; }, 5000));
        // The end of the save is not yet the end of its effects, so toasts, the dialog and the
        // page get a moment to follow.
        spin(30);
    }

    // Every saved entry, whatever the state's kind.
    QList<SaveCallIdModel> savedIds()
    {
        // Each kind of state holds the complete list next to its own data, so one generic visitor
        // serves them all and no test has to know which state the bloc is in.
        return std::visit([](const auto &s) { return s.all; }, read<SaveCallIdBloc>()->state());
    }

    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
    // Held by the fixture and by the form's dependencies, which lets the photo test compare paths
    // and empty the folder itself.
    std::shared_ptr<PrivateFileArea> files = std::make_shared<PrivateFileArea>();
    QVariant result;
    const QString submitPath = obPath("submit-call-action");
};

// Runs each case as a series of taps and checks status, answer and survey after each one, since
// the rules depend on what was chosen before and not on the last tap alone.
TEST_F(ResultContactTest, TapRulesOverTheFixedStatusIds)
{
    enum Tap { ActionHeading, OptionRow, OptionRadio, Survey };
    struct Step
    {
        Tap tap;
        // For an action heading this is a position and not an id: 1 means the second call action,
        // whose id is 3.
        qint64 id; // the call action's position, or the status / survey id
        // Here and for survey, -1 stands for nothing chosen.
        qint64 status;
        qint64 survey;
        bool surveyShown;
    };
    struct Case
    {
        const char *name;
        QList<Step> steps;
    };
    // A row tap clears the answer when the status before it was 5 or 4, as the second tap after 5
    // shows: 8 leaves -1. A radio tap keeps it. Opening call action 3 first sets the status to -1,
    // so a following row tap on 0 finds no such status and the answer 11 stays. Hiding the survey
    // does not by itself clear the answer.
    const QList<Case> cases = {
        {"nothing chosen hides the survey", {{ActionHeading, 0, -1, -1, false}}},
        {"status 0 and 1 show it; an answer is kept across them",
         {{ActionHeading, 0, -1, -1, false},
          {OptionRow, 0, 0, -1, true},
          {Survey, 12, 0, 12, true},
          {OptionRow, 1, 1, 12, true}}},
        {"5 hides it and keeps the answer; a row after 5 clears it",
         {{ActionHeading, 0, -1, -1, false},
          {OptionRow, 2, 2, -1, true},
          {Survey, 11, 2, 11, true},
          {ActionHeading, 1, -1, 11, false},
          {OptionRow, 5, 5, 11, false},
          {OptionRow, 8, 8, -1, false}}},
        {"the radio after 8 keeps the answer",
         {{ActionHeading, 0, -1, -1, false},
          {OptionRow, 0, 0, -1, true},
          {Survey, 11, 0, 11, true},
          {OptionRadio, 8, 8, 11, false},
          {OptionRadio, 0, 0, 11, true}}},
        {"status 4 hides it; the next row clears the answer",
         {{ActionHeading, 0, -1, -1, false},
          {OptionRow, 1, 1, -1, true},
          {Survey, 12, 1, 12, true},
          {OptionRadio, 4, 4, 12, false},
          {OptionRow, 0, 0, -1, true}}},
        {"call actions 3 and 4 reset the status, whoever owns it",
         {{ActionHeading, 0, -1, -1, false},
          {OptionRow, 1, 1, -1, true},
          {Survey, 11, 1, 11, true},
          {ActionHeading, 1, -1, 11, false},
          {OptionRow, 0, 0, 11, true},
          {ActionHeading, 2, -1, 11, false}}},
        {"call action 1 keeps it",
         {{ActionHeading, 0, -1, -1, false},
          {OptionRow, 2, 2, -1, true},
          {ActionHeading, 0, 2, -1, true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new form per case, so no choice carries over; the steps within a case share it.
        ResultContact form(formDeps(), resultActions(), kStock, kCampaign, unit(), unit());
        int stepNo = 0;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(stepNo++);
            switch (step.tap) {
            case ActionHeading:
                form.tapCallAction(int(step.id));
                break;
            case OptionRow:
                form.tapOptionRow(step.id);
                break;
            case OptionRadio:
                form.tapOptionRadio(step.id);
                break;
            case Survey:
                form.tapSurvey(step.id);
                break;
            }
            EXPECT_EQ(form.selectedStatus(), step.status);
            EXPECT_EQ(form.selectedSurvey(), step.survey);
            EXPECT_EQ(form.surveyShown(), step.surveyShown);
            // findChild also finds hidden widgets, and no event loop runs between the tap and this
            // look-up. The section therefore has to be taken out of the form at once; hiding it
            // would not pass.
            EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("surveySection")) != nullptr,
                      step.surveyShown);
        }
    }
}

// Options exist as widgets for the expanded call action alone, so their presence shows which one
// is open: 0 to 2 belong to position 0, and 5 and 8 to position 1.
TEST_F(ResultContactTest, ExpandingOneCallActionCollapsesTheOthersAndShowsItsOptions)
{
    ResultContact form(formDeps(), resultActions(), kStock, kCampaign, unit(), unit());
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("option-0")));
    form.tapCallAction(0);
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("option-2")));
    form.tapCallAction(1);
    EXPECT_EQ(form.expandedAction(), 1);
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("option-2")));
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("option-8")));
    // A tap on the call action that is open closes it and leaves -1, meaning none.
    form.tapCallAction(1);
    EXPECT_EQ(form.expandedAction(), -1);
}

// Follows the note from empty to filled and back, looking the button at its end up again at each
// stage because the note's content decides which one is offered.
TEST_F(ResultContactTest, TheNoteEndsInDictationOrClearAndDictationJoinsTheTrimmedNote)
{
    ResultContact form(formDeps(), resultActions(), kStock, kCampaign, unit(), unit());
    auto *field = form.findChild<QPlainTextEdit *>(QStringLiteral("noteField"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(form.findChild<QToolButton *>(QStringLiteral("dictate")));
    form.setNote(QStringLiteral("xin chào  "));
    // The pointer is compared because a field made anew at each change would lose the cursor and
    // the focus while someone types.
    EXPECT_EQ(form.findChild<QPlainTextEdit *>(QStringLiteral("noteField")), field)
        << "typing keeps the same field";
    // The note's two trailing spaces go before the join, so the result has a single space: xin
    // chào, then anh.
    form.appendDictation(QStringLiteral(" anh"));
    EXPECT_EQ(form.note(), "xin chào anh");
    auto *clear = form.findChild<QToolButton *>(QStringLiteral("clearNote"));
    ASSERT_TRUE(clear);
    clear->click();
    EXPECT_EQ(form.note(), "");
    EXPECT_TRUE(form.findChild<QToolButton *>(QStringLiteral("dictate")));
}

// Files a result for a stock with two saved call ids while another stock has one as well, and
// checks both what was sent and what is left in the bloc.
TEST_F(ResultContactTest, StatusZeroFilesUnderThisStocksLastSavedIdAndClosesWithTheCampaign)
{
    backend.on("POST", submitPath, FakeResponse::json({{"success", true}, {"message", "Đã lưu"}}));
    auto callIds = read<SaveCallIdBloc>();
    // Another phone stock's entry comes first: it must never be used.
    callIds->add(AddSaveCallId{99, 500, QStringLiteral("ok"), true});
    callIds->add(AddSaveCallId{kStock, 100, QStringLiteral("ok"), true});
    callIds->add(AddSaveCallId{kStock, 101, QStringLiteral("ok"), true});
    // Leaves the bloc filtered for stock 99. A form that took the ids from the current filter
    // would send 500, so it has to find its own stock's entry by itself.
    callIds->add(LoadSaveCallIds{99});
    // Lets the bloc work off the four events before the form opens.
    spin(20);
    QPointer<ResultContact> form = openForm();
    form->tapCallAction(0);
    form->tapOptionRow(0);
    form->setNote(QStringLiteral(" hẹn tuần sau "));
    saveAndWait(form);

    ASSERT_EQ(requestsTo(submitPath), 1);
    const auto parts = formParts(backend.lastRequest());
    // Of the stock's two ids, 100 and 101, the one added last is sent.
    EXPECT_EQ(partValue(parts, "id_parent"), "101");
    EXPECT_EQ(partValue(parts, "id_campaign_phonestock"), "7");
    EXPECT_EQ(partValue(parts, "id_status"), "0");
    // An unanswered survey is sent as -1 and not left out of the form.
    EXPECT_EQ(partValue(parts, "id_answer_survey"), "-1");
    EXPECT_EQ(partValue(parts, "call_note"), " hẹn tuần sau ") << "the note goes as typed";
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Đã lưu")));
    // The page closes after the save has ended, so the value is awaited.
    EXPECT_TRUE(waitUntil([&] { return result.isValid(); }, 2000));
    EXPECT_EQ(result.toLongLong(), kCampaign);
    EXPECT_FALSE(dialogOpen());
    // This stock's ids are gone; the other stock's stay.
    const QList<SaveCallIdModel> all = savedIds();
    // One entry remains of the two stocks', and the next line confirms that it is the other one's.
    // The clearing is by stock and does not empty the list.
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].id_campaign_phonestock, 99);
}

// Without an entry for its own stock the form still files the result; the id_parent part is then
// missing altogether and not empty or zero.
TEST_F(ResultContactTest, AnotherStocksSavedIdIsNeverSent)
{
    backend.on("POST", submitPath, FakeResponse::json({{"success", true}, {"message", "ok"}}));
    auto callIds = read<SaveCallIdBloc>();
    callIds->add(AddSaveCallId{99, 500, QStringLiteral("ok"), true});
    callIds->add(LoadSaveCallIds{99});
    spin(20);
    QPointer<ResultContact> form = openForm();
    form->tapOptionRow(0);
    saveAndWait(form);
    ASSERT_EQ(requestsTo(submitPath), 1);
    EXPECT_FALSE(partNames(formParts(backend.lastRequest())).contains("id_parent"));
    EXPECT_EQ(savedIds().size(), 1) << "a plain filing clears nothing";
}

// Three reasons for which no request goes out. The count of requests is checked after each case
// and stays 0 throughout, so one request too many would show in that case and the ones after it.
TEST_F(ResultContactTest, WhatSavingRefusesSendsNothing)
{
    struct Case
    {
        const char *name;
        qint64 status;
        bool online;
        QString toast; // empty: none
    };
    const QList<Case> cases = {
        {"status 1 without a photo", 1, true, QStringLiteral("Vui lòng cập nhật hình ảnh")},
        {"nothing chosen", -1, true, QString()},
        {"offline", 2, false, QStringLiteral("Không có kết nối mạng!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each round, so the offline case cannot affect another if cases are added or
        // moved.
        connectivity->connected = c.online;
        QPointer<ResultContact> form = openForm();
        // For -1 no option is tapped, which leaves the form as it opened.
        if (c.status != -1)
            form->tapOptionRow(c.status);
        saveAndWait(form);
        EXPECT_EQ(requestsTo(submitPath), 0);
        const QStringList shown = toastTexts(c.toast.isEmpty() ? 300 : 3000);
        if (c.toast.isEmpty())
            EXPECT_TRUE(shown.isEmpty());
        else
            EXPECT_TRUE(shown.contains(c.toast)) << shown.join(u'|').toStdString();
        EXPECT_FALSE(result.isValid());
        // A refusal must not close the page, as the person's input would be lost with it.
        EXPECT_FALSE(form.isNull()) << "the form stays";
        popPage();
    }
}

// The toast depends on the kind of failure: a readable refusal shows the server's own message,
// while an error status and an unreadable answer with status 200 both show the general text.
TEST_F(ResultContactTest, ARefusalOrATransportFailureClosesTheDialogAndKeepsTheForm)
{
    struct Case
    {
        const char *name;
        FakeResponse answer;
        QString toast;
    };
    const QList<Case> cases = {
        {"refused", FakeResponse::json({{"success", false}, {"message", "Trùng kết quả"}}),
         QStringLiteral("Trùng kết quả")},
        {"server error", FakeResponse::empty(500), QStringLiteral("Không thể thực hiện!")},
        {"unreadable", FakeResponse::text("<html>", 200), QStringLiteral("Không thể thực hiện!")},
    };
    auto callIds = read<SaveCallIdBloc>();
    // Added once for all three cases, so the size of 1 after the last one shows that no failure in
    // between cleared the entry.
    callIds->add(AddSaveCallId{kStock, 100, QStringLiteral("ok"), true});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", submitPath, c.answer);
        QPointer<ResultContact> form = openForm();
        form->tapOptionRow(0);
        form->setNote(QStringLiteral("giữ lại"));
        saveAndWait(form);
        EXPECT_TRUE(toastTexts().contains(c.toast));
        EXPECT_FALSE(dialogOpen());
        // Fatal because the lines after it use the form; a form closed by mistake would be a null
        // pointer there.
        ASSERT_FALSE(form.isNull());
        // The saving flag has to be down again, together with the kept note and status, for the
        // person to try once more from where they were.
        EXPECT_FALSE(form->saving());
        EXPECT_EQ(form->note(), "giữ lại");
        EXPECT_EQ(form->selectedStatus(), 0);
        EXPECT_FALSE(result.isValid());
        EXPECT_EQ(savedIds().size(), 1) << "the saved ids stay";
        popPage();
    }
}

// Follows two edits of a photo through the folder: the second writes a file of its own and the
// first one's is deleted, then the second goes out with the form.
TEST_F(ResultContactTest, EditedPhotosLieInThePrivateFolderAndGoWithIt)
{
    backend.on("POST", submitPath, FakeResponse::json({{"success", true}, {"message", "ok"}}));
    QPointer<ResultContact> form = openForm();
    QImage picture(40, 30, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before use to make the picture the
    // same on each run.
    picture.fill(Qt::red);
    ASSERT_TRUE(form->takeEditedPhoto(picture));
    // Copied before the next edit, because photo() names the latest file from then on.
    const QString first = *form->photo();
    ASSERT_TRUE(form->takeEditedPhoto(picture));
    const QString second = *form->photo();
    // Both sides are made absolute, so a relative folder path would compare equal all the same.
    EXPECT_EQ(QFileInfo(second).absolutePath(), QFileInfo(files->path()).absoluteFilePath());
    EXPECT_FALSE(QFile::exists(first)) << "only the latest edit stays";
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("photoPreview")));

    // Status 1 with the photo goes through, the picture as the form's last part.
    form->tapOptionRow(1);
    saveAndWait(form);
    ASSERT_EQ(requestsTo(submitPath), 1);
    const auto parts = formParts(backend.lastRequest());
    // The uploaded part carries the bare file name, without the folder.
    EXPECT_EQ(parts.last().fileName, QFileInfo(second).fileName().toUtf8());
    files->removeAll();
    EXPECT_FALSE(QFile::exists(second)) << "the folder goes at exit";
}

// Status 1 is refused after the removal just as if no photo had been taken, which shows that
// removePhoto clears the form's reference as well as the file.
TEST_F(ResultContactTest, ARemovedPhotoNoLongerCountsForStatusOne)
{
    QPointer<ResultContact> form = openForm();
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(form->takeEditedPhoto(picture));
    // Noted before the removal, since the form no longer gives the path afterwards.
    const QString path = *form->photo();
    form->removePhoto();
    EXPECT_FALSE(QFile::exists(path));
    form->tapOptionRow(1);
    saveAndWait(form);
    EXPECT_EQ(requestsTo(submitPath), 0);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Vui lòng cập nhật hình ảnh")));
}

TEST_F(ResultContactTest, Screenshot)
{
    QPointer<ResultContact> form = openForm();
    form->tapCallAction(0);
    // Status 1 is chosen before the survey answer because the survey section appears with it.
    form->tapOptionRow(1);
    form->tapSurvey(11);
    form->setNote(QStringLiteral("Khách hẹn <b>chiều</b> mai"));
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x4caf50));
    form->takeEditedPhoto(picture);
    saveScreenshot(&window, QStringLiteral("campaigns_call_result_form"), 80);
}

// Adds a history bloc and the three look-ups of the notes screen to the form's fixture, and so
// inherits saveAndWait, submitPath and result. The form under test here is the one the screen
// makes itself, reached through its tabs.
class NoteHistoryContactTest : public ResultContactTest
{
protected:
    void SetUp() override
    {
        // Runs first, as the routes and the history bloc need the inherited backend, repositories
        // and storage.
        ResultContactTest::SetUp();
        preferences = std::make_unique<Preferences>(folder.filePath("prefs.json"));
        history = std::make_shared<HistoryContactBloc>(
            repositories.read<HistoryContactRepository>(), connectivity, *preferences, storage);
        backend.on("GET", obPath("get-call-action"),
                   FakeResponse::json({{"success", true}, {"data", resultActionsJson()}}));
        backend.on("GET", obPath("get-process-call-action"),
                   FakeResponse::json({{"success", true}, {"data", historyRows(3)}}));
        // Success without any customer data. The look-up still counts as loaded, which the test on
        // opening relies on for its second round.
        backend.on("GET", obPath("get-phonestock"), FakeResponse::json({{"success", true}}));
    }

    // A history fetch still running would write to the preferences after they went.
    void TearDown() override
    {
        // Goes on after three seconds at the latest, whatever the state, so a fetch that hangs
        // does not block the run.
        waitUntil([&] { return !std::holds_alternative<HistoryContactLoading>(history->state()); },
                  3000);
        spin(20);
        ResultContactTest::TearDown();
    }

    // Builds rows with ids from 100 and dates from 1 December 2026 on. The day is put together
    // with a leading 0, so count must stay below ten for the dates to be well formed. Being
    // static, it can also be called from a lambda without captures.
    static json historyRows(int count)
    {
        json rows = json::array();
        for (int i = 0; i < count; ++i)
            rows.push_back({{"ID", std::to_string(100 + i)},
                            {"ten_KH", "Nguyễn Văn <i>An</i>"},
                            {"name", "Hẹn gọi lại"},
                            {"action", "Gọi ra"},
                            {"call_note", "Khách bận họp"},
                            {"date", "2026-12-0" + std::to_string(i + 1) + " 09:30"}});
        return rows;
    }

    // The form's dependencies go in whole, so the form inside the notes has the same backend,
    // saved ids and folder as one opened alone.
    NoteHistoryContactDeps notesDeps()
    {
        NoteHistoryContactDeps made;
        made.result = formDeps();
        made.detail = read<CustomerDetailBloc>();
        made.history = history;
        made.callActions = read<CallActionBloc>();
        return made;
    }

    // Without an initial tab the screen is expected to start on tab 0, the form; 1 is the history.
    QPointer<NoteHistoryContact> openNotes(std::optional<int> initialTab)
    {
        auto *screen =
            new NoteHistoryContact(notesDeps(), kStock, kCampaign, initialTab, unit(), unit());
        // Read between construction and push, while no event has been processed, so it shows the
        // screen's first state.
        loadingAtStart = screen->findChild<QWidget *>(QStringLiteral("notesLoading")) != nullptr;
        auto pushing = navigator->push(new PageRoute(screen));
        QCoro::connect(std::move(pushing), navigator,
                       [this](const QVariant &value) { result = value; });
        waitUntil([&] { return screen->isVisible(); }, 2000);
        return screen;
    }

    QTemporaryDir folder;
    bool loadingAtStart = false;
    // Declared before history so that it is destroyed after it; the bloc was handed a reference to
    // these preferences.
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<HistoryContactBloc> history;
};

// Two openings share one detail bloc, which is what makes the second differ: the first starts with
// a spinner and tab 0, the second has the tabs at once and starts on tab 1.
TEST_F(NoteHistoryContactTest, OpensOnTheAskedTabOnceTheDetailLookupHasEnded)
{
    for (const std::optional<int> initial : {std::optional<int>(), std::optional<int>(1)}) {
        SCOPED_TRACE(initial.value_or(-1));
        QPointer<NoteHistoryContact> screen = openNotes(initial);
        // The second opening finds the first one's detail loaded: the tabs come at once.
        EXPECT_EQ(loadingAtStart, !initial) << "a spinner while no detail is held";
        ASSERT_TRUE(waitUntil([&] { return screen->tabs() != nullptr; }, 3000));
        CustomerContactBc *tabs = screen->tabs();
        const int expected = initial.value_or(0);
        EXPECT_EQ(tabs->currentTab(), expected);
        auto *chip = tabs->findChild<CustomTab *>(QStringLiteral("chip-%1").arg(expected));
        ASSERT_TRUE(chip);
        EXPECT_TRUE(chip->isSelected());
        // tabs() is asked again here and below because a finished look-up can replace the tabs.
        // The form comes later than they do, once the call actions are loaded.
        ASSERT_TRUE(waitUntil([&] { return screen->tabs() && screen->tabs()->form(); }, 3000));
        ASSERT_TRUE(waitUntil(
            [&] {
                // historyRow-2 is the last of the three rows, so its presence means the whole list
                // has been laid out.
                return screen->tabs()->history()->findChild<QWidget *>(
                           QStringLiteral("historyRow-2")) != nullptr;
            },
            3000));
        // 1 - expected is the other of the two tabs: 1 after starting on 0, and 0 after starting
        // on 1.
        screen->tabs()->selectTab(1 - expected);
        EXPECT_TRUE(screen->tabs()
                        ->findChild<CustomTab *>(QStringLiteral("chip-%1").arg(1 - expected))
                        ->isSelected());
        EXPECT_FALSE(chip->isSelected());
        popPage();
        EXPECT_FALSE(result.isValid()) << "going back hands nothing back";
    }
    // The detail held from the first opening does not spare the second its look-up: it shows the
    // tabs at once and asks again all the same.
    EXPECT_EQ(requestsTo(obPath("get-phonestock")), 2);
}

// What ends the spinner is the end of the look-up and not its success, so a result can still be
// filed without customer data.
TEST_F(NoteHistoryContactTest, AFailedDetailLookupStillShowsTheTabs)
{
    backend.on("GET", obPath("get-phonestock"), FakeResponse::empty(500));
    QPointer<NoteHistoryContact> screen = openNotes(std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return screen->tabs() != nullptr; }, 3000));
}

// Saving inside the tabs has to close the whole screen, and the campaign id arrives through the
// page that openNotes pushed.
TEST_F(NoteHistoryContactTest, ASavedResultClosesTheScreenWithTheCampaign)
{
    backend.on("POST", submitPath, FakeResponse::json({{"success", true}, {"message", "ok"}}));
    QPointer<NoteHistoryContact> screen = openNotes(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return screen->tabs() && screen->tabs()->form(); }, 3000));
    ResultContact *form = screen->tabs()->form();
    form->tapOptionRow(2);
    saveAndWait(form);
    EXPECT_TRUE(waitUntil([&] { return result.isValid(); }, 2000));
    EXPECT_EQ(result.toLongLong(), kCampaign);
}

// Uses the panel alone, without screen or navigator, and traces the open row: 0, then 1, kept by
// new entries of the same length, -1 by a second tap, then 2.
TEST_F(NoteHistoryContactTest, HistoryRowsOpenOneAtATime)
{
    auto rows = [](int count) {
        // Parsed through the response model, so the panel gets entries of the type and shape a
        // look-up would give.
        return zara::fromJson<HistoryContactModel>(json{{"data", historyRows(count)}}).data;
    };
    HistoryContact panel(rows(3), true, unit(), unit());
    EXPECT_EQ(panel.openRow(), -1);
    panel.tapRow(0);
    panel.tapRow(1);
    EXPECT_EQ(panel.openRow(), 1) << "opening row 2 closes row 1";
    EXPECT_TRUE(panel.findChild<QWidget *>(QStringLiteral("historyDetails-1")));
    panel.setEntries(rows(3));
    EXPECT_EQ(panel.openRow(), 1) << "same length keeps it open";
    panel.tapRow(1);
    EXPECT_EQ(panel.openRow(), -1);
    panel.tapRow(2);
    // With row 2 open, a list of two has no such index any more. The change of length resets the
    // open row to -1, so no stale index remains.
    panel.setEntries(rows(2));
    EXPECT_EQ(panel.openRow(), -1) << "another length closes all";
    panel.setEntries({});
    EXPECT_TRUE(panel.findChild<QWidget *>(QStringLiteral("noData")));
}

TEST_F(NoteHistoryContactTest, Screenshot)
{
    QPointer<NoteHistoryContact> screen = openNotes(1);
    // The rows must have arrived before row 1 is tapped for the picture.
    ASSERT_TRUE(waitUntil(
        [&] {
            return screen->tabs() &&
                   screen->tabs()->history()->findChild<QWidget *>(QStringLiteral("historyRow-2"));
        },
        3000));
    screen->tabs()->history()->tapRow(1);
    saveScreenshot(&window, QStringLiteral("campaigns_contact_history"), 80);
}

} // namespace
