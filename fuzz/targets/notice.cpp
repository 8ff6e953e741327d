// The notice board's list, as fetched from the notice address: which notices show, where their
// pictures are cached and whether their addresses may be fetched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/device/Device.h"
#include "shell/UINotice.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::Quiet();
    static const fuzzsupport::ScratchFile folder("notice-data");
    static const bool ready = (platform::device::SetDataFolder(folder.path), true);
    (void)ready;
    const std::vector<NoticeData> list = UIBaseNotice::ParseList(std::string(fuzzsupport::Text(data, size)));
    const std::string cache = folder.path + "/Notice/";
    for (const NoticeData& n : list)
    {
        for (int64_t now : {int64_t{0}, n.STDT, n.EDDT, int64_t{1767225600000}})
            UIBaseNotice::IsValid(n, now);
        // A cached picture is named by a hash, inside the notice folder, whatever the address.
        const std::string path = UIBaseNotice::GetNoticeLocalPath(n.IMAGE_PATH);
        if (!path.empty() && (path.rfind(cache, 0) != 0 || path.size() != cache.size() + 64)) __builtin_trap();
        if (UIBaseNotice::IsAllowedSource(n.IMAGE_PATH) && n.IMAGE_PATH.rfind("https://", 0) != 0 &&
            n.IMAGE_PATH.find("..") != std::string::npos)
            __builtin_trap();
    }
    UIBaseNotice::IsNewNotice(list, 1767225600000);
    return 0;
}
