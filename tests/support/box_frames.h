#pragma once

#include "platform/store/box_frame_reader.h"

#include <QByteArray>
#include <string>
#include <vector>

namespace zara::test {

// The frames of a box file's bytes in file order, up to the first that does not read.
inline std::vector<BoxFrame> framesOf(const QByteArray &bytes)
{
    std::vector<BoxFrame> frames;
    BoxFrameReader reader(bytes.constData(), bytes.size());
    BoxFrame frame;
    while (reader.next(frame))
        frames.push_back(frame);
    return frames;
}

// The keys of a box file's frames in file order; "=none" marks a clearing.
inline std::vector<std::string> frameKeysOf(const QByteArray &bytes)
{
    std::vector<std::string> keys;
    for (const BoxFrame &frame : framesOf(bytes))
        keys.push_back(frame.key.text() + (frame.value && frame.value->is_null() ? "=none" : ""));
    return keys;
}

} // namespace zara::test
