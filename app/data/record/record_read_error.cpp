/*
 * Builds the message of a read failure and lengthens its path while callers rethrow it outward.
 */
#include "data/record/record_read_error.h"

namespace zara {

RecordReadError::RecordReadError(std::string path, std::string reason)
    : std::runtime_error("Cannot read " + (path.empty() ? std::string("value") : path) + ": " +
                         reason)
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{
}

RecordReadError RecordReadError::within(const std::string &prefix) const
{
    if (m_path.empty())
        return {prefix, m_reason};
    // An index joins without a dot: "[2]" within "tag_ids" becomes "tag_ids[2]", then
    // "ChatInfo.tag_ids[2]".
    if (m_path.front() == '[')
        return {prefix + m_path, m_reason};
    return {prefix + "." + m_path, m_reason};
}

} // namespace zara
