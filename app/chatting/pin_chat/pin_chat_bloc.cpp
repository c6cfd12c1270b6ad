/*
 * Turns pin events into a stream of states: Loading goes out first, then the repository is asked,
 * and the answer ends in Loaded or Error. Pinning and unpinning share one template that sends the
 * change and, only if the answer reports success, fetches the list again, so the list in a Loaded
 * state comes from the server or from storage and not from a local edit. Loaded is also the one
 * kind that has a stored form.
 */
#include "chatting/pin_chat/pin_chat_bloc.h"

#include "chatting/internal_chat/internal_chat_repository.h"

namespace zara::chatting {

namespace {

PinChatState loading()
{
    return PinChatState{PinChatKind::Loading, {}, -1, {}, {}};
}

PinChatState loaded(PinListModel pins, int chatId)
{
    return PinChatState{PinChatKind::Loaded, std::move(pins), chatId, {}, {}};
}

// A refusal always carries a JSON array, [] when the answer lists no errors, while failed() leaves
// errors null and sets the exception instead.
PinChatState refused(QList<nlohmann::json> errors)
{
    nlohmann::json list = nlohmann::json::array();
    for (auto &error : errors)
        list.push_back(std::move(error));
    return PinChatState{PinChatKind::Error, {}, -1, std::move(list), {}};
}

PinChatState failed(std::exception_ptr failure)
{
    return PinChatState{PinChatKind::Error, {}, -1, {}, std::move(failure)};
}

} // namespace

PinChatBloc::PinChatBloc(std::shared_ptr<InternalChatRepository> repository, QObject *parent)
    : ChatPersistedBloc(PinChatState{}, parent)
    , m_repository(std::move(repository))
{
    hydrate();
    // A restored list brings its chat id along, so pinChatId() names that chat before the first
    // event; otherwise it stays -1.
    if (state().kind == PinChatKind::Loaded)
        m_pinChatId = state().internalChatId;
    on<GetPinListEvent>([this](GetPinListEvent e) { return onGet(e); });
    on<AddPinChatEvent>([this](AddPinChatEvent e) {
        return changeThenReload<PinChatModel>(e.internalChatId, [this, e] {
            return m_repository->addPinChat(e.internalChatDetailId, e.internalChatId);
        });
    });
    on<RemovePinChatEvent>([this](RemovePinChatEvent e) {
        return changeThenReload<UnPinModel>(e.internalChatId, [this, e] {
            return m_repository->removePin(e.internalChatDetailId, e.internalChatId);
        });
    });
    on<ResetPinChatEvent>([this](ResetPinChatEvent) -> QCoro::Task<> {
        m_pinChatId = -1;
        emit(PinChatState{});
        forget();
        co_return;
    });
}

PinChatBloc::~PinChatBloc()
{
    // Done here because the overrides of this class can no longer be reached once the base
    // destructor runs.
    flush();
}

std::optional<nlohmann::json> PinChatBloc::toJson(const PinChatState &state) const
{
    if (state.kind != PinChatKind::Loaded)
        return std::nullopt;
    return nlohmann::json{{"pinList", zara::toJson(state.pinList)},
                          {"internalChatId", state.internalChatId}};
}

std::optional<PinChatState> PinChatBloc::fromJson(const nlohmann::json &json) const
{
    // A missing or null list, or an id that is not an integer, counts as nothing stored; a list of
    // another type throws.
    auto pins = json.find("pinList");
    if (pins == json.end() || pins->is_null())
        return std::nullopt;
    if (!pins->is_object())
        throw std::runtime_error("stored pin list is not an object");
    auto chatId = json.find("internalChatId");
    if (chatId == json.end() || !chatId->is_number_integer())
        return std::nullopt;
    return loaded(zara::fromJson<PinListModel>(*pins), chatId->get<int>());
}

QCoro::Task<> PinChatBloc::onGet(GetPinListEvent event)
{
    // Set before the request, so the id names the chat asked for even when loading it fails.
    m_pinChatId = event.internalChatId;
    emit(loading());
    try {
        auto pinsTask = m_repository->pinList(event.internalChatId);
        PinListModel pins = co_await pinsTask;
        emit(loaded(std::move(pins), event.internalChatId));
    } catch (...) {
        emit(failed(std::current_exception()));
    }
}

// The request is taken by value, so the event it captured lives in the coroutine frame across the
// waits.
template <typename Answer, typename Request>
QCoro::Task<> PinChatBloc::changeThenReload(int chatId, Request request)
{
    emit(loading());
    try {
        auto changeTask = request();
        Answer answer = co_await changeTask;
        if (!answer.success) {
            emit(refused(answer.errors));
            co_return;
        }
        auto pinsTask = m_repository->pinList(chatId);
        PinListModel pins = co_await pinsTask;
        emit(loaded(std::move(pins), chatId));
    } catch (...) {
        // Also reached when the change went through but the reload threw, so this error does not
        // prove that the pins are unchanged.
        emit(failed(std::current_exception()));
    }
}

} // namespace zara::chatting
