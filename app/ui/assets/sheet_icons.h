#pragma once

namespace zara {

// Pictures of the dictation, camera and QR sheets, by their kit paths (see KitAssets).
struct SheetIcons final
{
    static constexpr const char *mic = "assets/icons/mic.svg";
    static constexpr const char *stop = "assets/icons/stop.svg";
    static constexpr const char *linkedCamera = "assets/icons/linked_camera.svg";
    static constexpr const char *qrScan = "assets/svgs/qr_scan.svg";
    static constexpr const char *uploadImage = "assets/svgs/upload_image.svg";
};

} // namespace zara
