/*
 * Writes a named text export into a folder through the atomic file writer, and words the message
 * that reports the created file.
 */
#include "model/files/text_export.h"

namespace tailgate {

Status WriteTextExport(const std::filesystem::path& folder, std::string_view fileName, std::string_view text)
{
    return WriteFileAtomically(folder / std::string(fileName), text);
}

std::string TextFileCreatedMessage(std::string_view fileName)
{
    return "A text file named " + std::string(fileName) + " was created.";
}

}  // namespace tailgate
