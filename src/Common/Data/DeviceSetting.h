#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A screen size for which layouts exist, in the folder "ccb/<width>x<height>".
struct DeviceInfo {
    int id = 0;
    int width = 0;
    int height = 0;
    bool isDefault = false;
    std::string assetsPath;
};

/// Finds the version of a layout file that suits the screen best.
class DeviceSetting {
public:
    explicit DeviceSetting(std::string_view path);
    DeviceSetting(const DeviceSetting&) = delete;
    DeviceSetting& operator=(const DeviceSetting&) = delete;

    /// Replaces the process-wide setting, which ends the previous one.
    static DeviceSetting& initDeviceSetting(std::string_view path);
    /// Null until initDeviceSetting().
    static DeviceSetting* instance() { return ms_instance.get(); }

    /// The first device of the screen's size, else of its proportions, else the default device, else null.
    const DeviceInfo* getBestDevice() const;

    /// The path of a layout in the folder of the best device, else of the default, else of any; `size` becomes that
    /// device's. What was found once is remembered. If no folder has it, `size` stays as it is.
    std::optional<std::string> getCCBFullPath(const std::string& name, engine::Size& size);

private:
    const DeviceInfo* findDeviceWith(const std::string& name) const;

    static inline std::unique_ptr<DeviceSetting> ms_instance;

    std::vector<DeviceInfo> m_devices;
    std::map<std::string, const DeviceInfo*> m_deviceByName;
    const DeviceInfo* m_defaultDevice = nullptr;
};
