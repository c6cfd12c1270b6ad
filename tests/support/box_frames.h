#pragma once

#include "platform/store/box_frame_reader.h"

#include <QByteArray>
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

} // namespace zara::test
