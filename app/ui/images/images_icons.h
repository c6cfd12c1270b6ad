#pragma once

namespace zara {

// Pictures of the network pictures, viewers and players, by their kit paths (see KitAssets).
struct ImagesIcons final
{
    static constexpr const char *brokenImage = "assets/icons/broken_image.svg";
    static constexpr const char *imageRounded = "assets/icons/image_rounded.svg";
    static constexpr const char *imageNotSupported = "assets/icons/image_not_supported.svg";
    static constexpr const char *download = "assets/icons/download.svg";
    static constexpr const char *playArrow = "assets/icons/play_arrow.svg";
    static constexpr const char *pause = "assets/icons/pause.svg";
    static constexpr const char *replayCircle = "assets/icons/replay_circle.svg";
    static constexpr const char *replay5 = "assets/icons/replay_5.svg";
    static constexpr const char *forward5 = "assets/icons/forward_5.svg";
    static constexpr const char *volumeUp = "assets/icons/volume_up.svg";
    static constexpr const char *volumeOff = "assets/icons/volume_off.svg";
    static constexpr const char *fullscreen = "assets/icons/fullscreen.svg";
    static constexpr const char *fullscreenExit = "assets/icons/fullscreen_exit.svg";

    // Registers the pictures' resources (a static library registers them only when asked).
    static void init();
};

} // namespace zara
