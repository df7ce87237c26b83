#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace tailgate::ui {

// The season holds UTF-8; Qt holds UTF-16.
QString ToQString(std::string_view text);
std::string ToStdString(const QString& text);
QString PathToQString(const std::filesystem::path& path);
// Text that came from a file as a window shows it: control characters and
// bytes of no character escaped, so it can neither forge a line nor hide.
QString EscapedText(std::string_view text);

}  // namespace tailgate::ui
