#pragma once

#include <string>
#include <string_view>

namespace tailgate {

// Text in the data and settings files is single-byte Windows-1252; in memory
// it is UTF-8. These two functions are the only crossing between the two.

// Converts Windows-1252 bytes to UTF-8. Every byte maps to one character;
// the five bytes that code page leaves undefined map to the control
// characters of the same number, so any file's text survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// Converts UTF-8 to Windows-1252. A character the code page cannot hold, and
// every malformed UTF-8 sequence, becomes one '?'.
std::string Utf8ToCp1252(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);

// The characters of a UTF-8 text that Windows-1252 cannot hold, each once,
// in the order they first appear (empty when the whole text can be stored).
std::string UnstorableCharacters(std::string_view text);

// The text with A to Z in lower case and every other byte as it is: names
// that match without regard to case.
std::string AsciiLower(std::string_view text);
// Whether two names are the same but for the case of A to Z.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view text);

// The characters `first` to `first + count` of a UTF-8 text (fewer at its
// end): a column of a fixed-width line.
std::string_view Utf8Slice(std::string_view text, std::size_t first, std::size_t count);

// Cuts a UTF-8 text to at most maxChars characters and pads it with blanks to
// exactly that many: the shape of a fixed-width text field.
std::string FitToWidth(std::string_view text, std::size_t width);

// The text with every control character (a line break, ESC, NUL, DEL and the
// C1 controls) and every byte that is not part of a well-formed UTF-8
// character shown as \xNN, one escape a byte: text from a file can then
// neither forge a line nor steer a terminal.
std::string EscapeForDisplay(std::string_view text);

// Text made safe inside HTML: & < > " ' as character references, control
// characters and bytes of no character as \xNN (as EscapeForDisplay).
std::string HtmlEscaped(std::string_view text);

}  // namespace tailgate
