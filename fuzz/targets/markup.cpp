// The label markup tokeniser and the typewriter's cuts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/UILabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool encoding : {true, false})
    {
        auto chars = platform::ui::ParseMarkup(text, encoding);
        const int count = platform::ui::CountCharacters(text, encoding);
        if (count < 0) __builtin_trap();
        // Cutting after every character keeps exactly that many.
        for (int n : {0, count / 2, count})
            if (platform::ui::CountCharacters(platform::ui::TruncateCharacters(text, n, encoding), encoding) != n)
                __builtin_trap();
        (void)chars;
    }
    platform::ui::StripMarkup(text);
    return 0;
}
