/*
 * Reads a saved account from JSON, refusing an object whose username or password is absent or null
 * before the general record reader takes over.
 */
#include "auth/models/saved_account.h"

namespace zara {

SavedAccount SavedAccount::fromJson(const nlohmann::json &json)
{
    if (json.is_object()) {
        for (const char *key : {"username", "password"}) {
            const auto it = json.find(key);
            if (it == json.end() || it->is_null())
                throw RecordReadError(std::string("SavedAccount.") + key, "required key missing");
        }
    }
    return zara::fromJson<SavedAccount>(json);
}

} // namespace zara
