#pragma once

#include <stdexcept>
#include <string>

namespace zara {

// Raised when a JSON value does not fit the record it is read into: a present, non-null value of
// the wrong JSON kind at any depth, or a number out of the field's range. No partial record is
// ever handed out. `path()` names where the read failed, starting with the record type and
// following the JSON keys ("Task.info.progress.percent", "ChatInfo.tag_ids[2]").
class RecordReadError : public std::runtime_error
{
public:
    RecordReadError(std::string path, std::string reason);

    const std::string &path() const { return m_path; }
    const std::string &reason() const { return m_reason; }

    // The same failure seen from one level up: `prefix` goes in front of the path.
    RecordReadError within(const std::string &prefix) const;

private:
    std::string m_path;
    std::string m_reason;
};

} // namespace zara
