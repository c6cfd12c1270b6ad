#pragma once

#include "platform/module/base_module.h"

#include <QStringList>
#include <memory>

namespace zara::chatting {

// The chat package's module: its state machines and repositories for the home shell, and
// its text table. It registers no services of its own.
class ChattingModule : public BaseModule
{
public:
    static std::shared_ptr<ChattingModule> instance();

    // The keys under which the chat state machines keep their state.
    static QStringList persistedKeys();
    // At logout: every chat state machine already made below scope goes back to its start
    // state, every chat entry of the state storage is deleted, and the storage's file is
    // rewritten without them. Completes when the file holds no chat entry.
    static QCoro::Task<> resetAtLogout(ProviderScope &scope);
};

} // namespace zara::chatting
