#pragma once

#include <memory>

namespace zara {

// Opens the system's settings page of this application, where access to the camera and the
// microphone is granted. Linux desktops have no such page: the platform opener does nothing.
class AppSettingsOpener
{
public:
    virtual ~AppSettingsOpener();

    virtual void openAppSettings();

    static std::shared_ptr<AppSettingsOpener> platformOpener();
};

} // namespace zara
