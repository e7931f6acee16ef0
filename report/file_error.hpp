#pragma once
// How saving a results file failed, and the message the user sees.
#include <string_view>

namespace qzm {

enum class FileError {
    None,
    BadFileName,
    PathNotFound,
    PathFileAccessError,
    PermissionDenied,
    TooManyFiles,
    DiskNotReady,
    DiskMediaError,
    DiskFull,
    DeviceIoError,
    AlreadyOpen,  // the name is a file that this run keeps open: its answers, their record, the CSV file
};

// "Bad file name", "Disk full", ...; empty for None.
std::string_view fileErrorMessage(FileError error);

}  // namespace qzm
