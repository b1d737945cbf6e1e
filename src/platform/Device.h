#pragma once

#include <string>

/// Facts about the device. They are empty where the Java shell cannot be reached.
namespace DeviceInfoCollector {

std::string getMacAddress();
std::string getDeviceId();
/// The account id of this device's guest. Servers keep guests under it, so the encoding must never change.
std::string getEncodeDeviceId();

} // namespace DeviceInfoCollector

namespace Network {

/// Which kind of network is available: 0 for none, and where the Java shell cannot be reached.
int checkNetwork();

} // namespace Network
