#pragma once
// Names of bundles, assets and built-in resources are keys, never joined blindly onto
// file-system paths: a name with a ".." part, a leading "/", a backslash or a NUL is refused.
#include <string>
#include <string_view>

namespace platform
{
// True when `name` is non-empty and safe; otherwise false with the reason in `error`.
bool IsSafeAssetName(std::string_view name, std::string* error = nullptr);
}  // namespace platform
