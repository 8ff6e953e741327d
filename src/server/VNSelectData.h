#pragma once
// Rows of the shared choice table "Scripts/SELECT". The local server reads it for choice
// prices and rewards; the story engine reads the same rows for its choice points.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TableData.h"
#include "platform/json/Record.h"

inline constexpr const char* kSELECT_TABLE_PATH = "Scripts/SELECT";

// A condition of a choice; NEED_TYPE takes the values of IfData::kTYPE.
struct VNIfData
{
    IfData::kTYPE NEED_TYPE = IfData::kTYPE{0};
    int NEED_INDEX = 0;
    int NEED_QTY = 0;
    GAME_RECORD(NEED_TYPE, NEED_INDEX, NEED_QTY)
    bool operator==(const VNIfData&) const = default;
};

// Price of a choice; item 0 with amount 0 is free.
struct VNSelectPayData
{
    int NEED_INDEX = 0;
    int NEED_QTY = 0;
    GAME_RECORD(NEED_INDEX, NEED_QTY)
    bool operator==(const VNSelectPayData&) const = default;
};

// Where play continues when the branch ends: TORF 1 jumps to row INDEX.
struct VNStoryTorF
{
    int TORF = 0;
    int INDEX = 0;
    GAME_RECORD(TORF, INDEX)
    bool operator==(const VNStoryTorF&) const = default;
};

struct VNSelectData
{
    int GROUP_CODE = 0;
    int DIRECTION_INDEX = 0;
    int SELECT_INDEX = 0;
    int BUTTON_INDEX = 0;
    bool AD = false;
    bool OR = false;
    std::vector<VNIfData> IF;
    VNSelectPayData PAY;
    std::vector<VNRewardData> REWARD;
    VNStoryTorF TORF_JUMP;
    GAME_RECORD(GROUP_CODE, DIRECTION_INDEX, SELECT_INDEX, BUTTON_INDEX, AD, OR, IF, PAY, REWARD, TORF_JUMP)
    bool operator==(const VNSelectData&) const = default;
};

// The choice table as the Scripts bundle holds it now: none when the text is missing, empty, does
// not parse or is not an array (each logged). Parsed again only when the bundle's text changed.
std::shared_ptr<const std::vector<VNSelectData>> LoadSelectTable();

// The first row with that SELECT_INDEX; null when none.
const VNSelectData* FindSelectData(const std::vector<VNSelectData>& rows, int selectIndex);
