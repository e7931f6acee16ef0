#include "console/device.hpp"

namespace qzm {

std::string_view deviceErrorMessage(DeviceError error)
{
    switch (error) {
    case DeviceError::None: return "";
    case DeviceError::DeviceTimeout: return "Device timeout";
    case DeviceError::OutOfPaper: return "Out of paper";
    case DeviceError::DeviceFault: return "Device fault";
    case DeviceError::DeviceUnavailable: return "Device unavailable";
    case DeviceError::DeviceIoError: return "Device I/O error";
    case DeviceError::BadFileName: return "Bad file name";
    case DeviceError::PathNotFound: return "Path not found";
    case DeviceError::PathFileAccessError: return "Path/File access error";
    case DeviceError::PermissionDenied: return "Permission denied";
    case DeviceError::TooManyFiles: return "Too many files";
    case DeviceError::DiskNotReady: return "Disk not ready";
    case DeviceError::DiskMediaError: return "Disk-media error";
    case DeviceError::DiskFull: return "Disk full";
    }
    return "";
}

}  // namespace qzm
