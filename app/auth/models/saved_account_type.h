#pragma once

#include <QString>

namespace zara {

// How a just-used login compares with the saved accounts of its server.
enum class SavedAccountType {
    none,            // no usable saved account under that username
    existed,         // saved with the same password
    existedButChange // saved with a different password
};

// "SavedAccountType.<value>"
QString toText(SavedAccountType type);

} // namespace zara
