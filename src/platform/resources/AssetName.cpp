/*
 * Runs a name through a fixed series of tests and stops at the first that fails, so their order
 * decides which reason the caller gets.
 */
#include "platform/resources/AssetName.h"

namespace platform
{
bool IsSafeAssetName(std::string_view name, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error)
        {
            // Shown with control bytes masked so a log line stays one readable line.
            std::string shown(name.substr(0, 80));
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';
            *error = "refused name \"" + shown + "\": " + why;
        }
        return false;
    };
    if (name.empty()) return fail("empty");
    if (name.find('\0') != std::string_view::npos) return fail("contains NUL");
    if (name.find('\\') != std::string_view::npos) return fail("contains a backslash");
    if (name.front() == '/') return fail("starts with /");
    size_t start = 0;
    // The bound is <= so that the empty part after a trailing slash is visited too. "a/.." splits
    // into "a" and ".." and is refused; "a..b" is a single part and passes.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return fail("has a .. part");
        start = end + 1;
    }
    return true;
}
}  // namespace platform
