#include "report/file_error.hpp"

namespace qzm {

std::string_view fileErrorMessage(FileError error)
{
    switch (error) {
    case FileError::None: return "";
    case FileError::BadFileName: return "Bad file name";
    case FileError::PathNotFound: return "Path not found";
    case FileError::PathFileAccessError: return "Path/File access error";
    case FileError::PermissionDenied: return "Permission denied";
    case FileError::TooManyFiles: return "Too many files";
    case FileError::DiskNotReady: return "Disk not ready";
    case FileError::DiskMediaError: return "Disk-media error";
    case FileError::DiskFull: return "Disk full";
    case FileError::DeviceIoError: return "Device I/O error";
    case FileError::AlreadyOpen: return "File already open";
    }
    return "";
}

}  // namespace qzm
