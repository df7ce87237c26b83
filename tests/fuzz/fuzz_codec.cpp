// The Windows-1252 codec: any bytes survive a round trip, any text converts
// and fits a fixed width.
#include "model/text/text_codec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (Utf8ToCp1252(Cp1252ToUtf8(bytes)) != bytes)
        std::abort();
    const std::string stored = Utf8ToCp1252(bytes);
    if (UnstorableCharacters(Cp1252ToUtf8(stored)).size() != 0)
        std::abort();
    const std::string fitted = FitToWidth(bytes, 18);
    if (Utf8Length(fitted) != 18)
        std::abort();
    (void)UnstorableCharacters(bytes);
    return 0;
}
