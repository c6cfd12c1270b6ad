#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The results an agent may file for a call, as get-call-action answers them. Ids accept any
// number (truncated); a required key missing or null, or a value of another kind, fails the
// whole answer; a missing list is empty.

// One call-result status; id_status is what a submission sends as "id_status".
struct CallOption
{
    qint64 id_status = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("CallOption", ZARA_FIELD(CallOption, id_status, "id_status").required(),
                           ZARA_FIELD(CallOption, name, "name").required());
    }
};

// One answer of the survey question; id_survey is sent as "id_answer_survey".
struct SurveyOption
{
    qint64 id_survey = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("SurveyOption",
                           ZARA_FIELD(SurveyOption, id_survey, "id_survey").required(),
                           ZARA_FIELD(SurveyOption, name, "name").required());
    }
};

struct AnswerSurvey
{
    QString name;
    QList<SurveyOption> options;

    static constexpr auto fields()
    {
        return recordTable("AnswerSurvey", ZARA_FIELD(AnswerSurvey, name, "name").required(),
                           ZARA_FIELD(AnswerSurvey, options, "options"));
    }
};

// The heading of the note field.
struct CallNote
{
    QString name;
    QString type;

    static constexpr auto fields()
    {
        return recordTable("CallNote", ZARA_FIELD(CallNote, name, "name").required(),
                           ZARA_FIELD(CallNote, type, "type").required());
    }
};

// A group of statuses shown under one heading.
struct CallActionItem
{
    qint64 id = 0;
    QString name;
    QString action;
    QList<CallOption> options;
    bool show_callback_time = false;

    static constexpr auto fields()
    {
        return recordTable("CallActionItem", ZARA_FIELD(CallActionItem, id, "id").required(),
                           ZARA_FIELD(CallActionItem, name, "name").required(),
                           ZARA_FIELD(CallActionItem, action, "action").required(),
                           ZARA_FIELD(CallActionItem, options, "options"),
                           ZARA_FIELD(CallActionItem, show_callback_time, "show_callback_time"));
    }
};

struct CallActionData
{
    QList<CallActionItem> call_actions;
    AnswerSurvey answer_survey;
    CallNote call_note;
    QList<QString> history;

    static constexpr auto fields()
    {
        return recordTable("CallActionData",
                           ZARA_FIELD(CallActionData, call_actions, "call_actions"),
                           ZARA_FIELD(CallActionData, answer_survey, "answer_survey").required(),
                           ZARA_FIELD(CallActionData, call_note, "call_note").required(),
                           ZARA_FIELD(CallActionData, history, "history"));
    }
};

// The answer of get-call-action. Made with no arguments: success, nothing else.
struct CallAction
{
    bool success = true;
    std::optional<QString> message;
    std::optional<CallActionData> data;

    static constexpr auto fields()
    {
        return recordTable("CallAction", ZARA_FIELD(CallAction, success, "success"),
                           ZARA_FIELD(CallAction, message, "message"),
                           ZARA_FIELD(CallAction, data, "data"));
    }
};

// The answer of submit-call-action; success false is a refusal, not a failure.
struct SubmitCall
{
    bool success = false;
    QString message;
    QList<nlohmann::json> data;

    static constexpr auto fields()
    {
        return recordTable("SubmitCall", ZARA_FIELD(SubmitCall, success, "success"),
                           ZARA_FIELD(SubmitCall, message, "message"),
                           ZARA_FIELD(SubmitCall, data, "data"));
    }
};

} // namespace zara::campaigns
