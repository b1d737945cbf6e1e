/*
 * Chooses the screen size whose folder a layout file is taken from. The constructor reads the
 * devices, getBestDevice() ranks them against the screen, and getCCBFullPath() remembers for each
 * name what findDeviceWith() found. The remembered devices and the default are pointers into
 * m_devices, so that vector must not change after construction.
 */
#include "Common/Data/DeviceSetting.h"

#include "Common/Data/SettingReader.h"
#include "Main/Global.h"
#include "engine/io/FileSystem.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

std::string layoutPath(const DeviceInfo& device, std::string_view name)
{
    return fmt::format("ccb/{}x{}/{}", device.width, device.height, name);
}

float proportion(int width, int height)
{
    // Converted first, since whole numbers would make 960 / 640 come out as 1, not 1.5.
    return static_cast<float>(width) / static_cast<float>(height);
}

template <class Predicate>
const DeviceInfo* firstDevice(const std::vector<DeviceInfo>& devices, Predicate matches)
{
    const auto found = std::ranges::find_if(devices, matches);
    return found != devices.end() ? &*found : nullptr;
}

} // namespace

DeviceSetting::DeviceSetting(std::string_view path)
{
    readSettingRecords(path, "DeviceAdapted", [this](const SettingRecord& record) {
        m_devices.push_back({record.number("id"), record.number("width"), record.number("height"),
                             record.number("isDefault") == 1, record.text("assetsPath")});
    });
    // Runs only once the list is complete, because push_back() may move the devices and leave an
    // earlier pointer dangling. Of several defaults the last one counts.
    for (const DeviceInfo& device : m_devices) {
        if (device.isDefault) {
            m_defaultDevice = &device;
        }
    }
}

DeviceSetting& DeviceSetting::initDeviceSetting(std::string_view path)
{
    ms_instance = std::make_unique<DeviceSetting>(path);
    return *ms_instance;
}

const DeviceInfo* DeviceSetting::getBestDevice() const
{
    const auto hasScreenSize = [](const DeviceInfo& device) {
        return device.width == Global::g_deviceWidth && device.height == Global::g_deviceHeight;
    };
    const auto hasScreenProportions = [](const DeviceInfo& device) {
        // Exact comparison suffices, as equal ratios round to the same float: 960x640 matches
        // 1440x960. A near miss such as 1136x640 against 1334x750 does not count.
        return proportion(device.width, device.height) == proportion(Global::g_deviceWidth, Global::g_deviceHeight);
    };
    if (const DeviceInfo* device = firstDevice(m_devices, hasScreenSize)) {
        return device;
    }
    const DeviceInfo* device = firstDevice(m_devices, hasScreenProportions);
    return device ? device : m_defaultDevice;
}

std::optional<std::string> DeviceSetting::getCCBFullPath(const std::string& name, engine::Size& size)
{
    // A reference into the map, so the assignment below also stores the result. A failed search
    // leaves null there, and the next call for that name searches again.
    const DeviceInfo*& device = m_deviceByName[name];
    if (!device) {
        device = findDeviceWith(name);
    }
    if (!device) {
        return std::nullopt;
    }
    size = {static_cast<float>(device->width), static_cast<float>(device->height)};
    return layoutPath(*device, name);
}

const DeviceInfo* DeviceSetting::findDeviceWith(const std::string& name) const
{
    const auto hasLayout = [&](const DeviceInfo& device) {
        return engine::FileSystem::instance().exists(layoutPath(device, name));
    };
    // Either may be null, and both may be the same device, which is then just tested twice.
    for (const DeviceInfo* preferred : {getBestDevice(), m_defaultDevice}) {
        if (preferred && hasLayout(*preferred)) {
            return preferred;
        }
    }
    return firstDevice(m_devices, hasLayout);
}
