#pragma once

#include "model/files/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tailgate {

// Writes a text export (UTF-8, the report's own CR LF line ends) into the
// pool folder, replacing an older file of that name.
Status WriteTextExport(const std::filesystem::path& folder, std::string_view fileName, std::string_view text);

// "A text file named " + name + " was created."
std::string TextFileCreatedMessage(std::string_view fileName);

}  // namespace tailgate
