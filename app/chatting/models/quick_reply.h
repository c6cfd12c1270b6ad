#pragma once

#include "data/record/record.h"

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// A canned reply of the social chat: a question, its answer and file references.
struct QuickReply
{
    qint64 id = -1;
    QString question;
    QString answer;
    QString file;
    QList<QString> files;

    static constexpr auto fields()
    {
        using C = QuickReply;
        return recordTable("QuickReply", ZARA_FIELD(C, id, "id"),
                           ZARA_FIELD(C, question, "question"), ZARA_FIELD(C, answer, "answer"),
                           ZARA_FIELD(C, file, "file"), ZARA_FIELD(C, files, "files"));
    }
};

} // namespace zara::chatting
