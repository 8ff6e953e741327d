#pragma once
// The player record at the end of the demo, grown `scale` times: 24 cleared episodes with their
// choices, a held item per code, the notebook's illustrations, endings and achievements.
// Shared by the save benchmark and the test that the direct text matches the tree.
#include "data/UserData.h"

inline void GrowDemoRecord(UserData& user, int scale)
{
    for (int i = 0; i < 24 * scale; ++i)
    {
        UserClearData clear;
        clear.INDEX = 1000 + i;
        clear.ROUND = 1;
        clear.DT = 1700000000000 + i;
        clear.SELECT = {i * 4 + 1, i * 4 + 2, i * 4 + 3};
        user.STORY.CLEAR.push_back(clear);
    }
    for (int i = 0; i < 30 * scale; ++i) user.ITEM.push_back(ItemQtyData(5000 + i, 1 + i % 7));
    for (int i = 0; i < 40 * scale; ++i) user.MEMORY_ILLUST.push_back(MemoryData{100 + i, true, i % 2 == 0});
    for (int i = 0; i < 12 * scale; ++i) user.MEMORY_ENDING.push_back(MemoryData{200 + i, true, false});
    for (int i = 0; i < 20 * scale; ++i) user.MEMORY_ACHIEVE.push_back(MemoryData{300 + i, i % 3 == 0, false});
}
