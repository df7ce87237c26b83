/*
 * Converts the model's UTF-8 strings and paths to QString and back; file text is first escaped by
 * EscapeForDisplay.
 */
#include "gui/platform/text.h"

#include "model/text/text_codec.h"

namespace tailgate::ui {

QString ToQString(std::string_view text)
{
    // The size is passed explicitly, so the view needs no terminator.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

QString PathToQString(const std::filesystem::path& path)
{
    return ToQString(path.string());
}

QString EscapedText(std::string_view text)
{
    return ToQString(EscapeForDisplay(text));
}

}  // namespace tailgate::ui
