#include "chatting/chatting_module.h"

namespace zara {

namespace {

class ChattingModuleImp final : public ChattingModule
{
public:
    QString name() const override { return QStringLiteral("chatting"); }
};

} // namespace

std::shared_ptr<ChattingModule> ChattingModule::instance()
{
    static const auto module = std::make_shared<ChattingModuleImp>();
    return module;
}

} // namespace zara
