#pragma once
// Every table the game reads from the scripts bundle, by its path there. A harness that gives
// the game only some of them fills the rest with empty tables, as a download of no rows would.
inline constexpr const char* kGAME_TABLES[] = {
    "Scripts/CHARACTER",           "Scripts/MISSION",
    "Scripts/VALUE",               "Scripts/ITEM",
    "Scripts/SHOP",                "Scripts/TUTORIAL_LOBBY",
    "Scripts/TUTORIAL_INTERROGATE_2", "Scripts/TUTORIAL_INTERROGATE_1",
    "Scripts/TUTORIAL_STORYMODE",  "Scripts/DIRECTION_SEQ",
    "Scripts/LEVEL",               "Scripts/COSTUME",
    "Scripts/INVENTORY",           "Scripts/COLLECTION_CUTSCENE",
    "Scripts/COLLECTION_ACHIEVE",  "Scripts/COLLECTION_ENDING",
    "Scripts/CHARACTER_LINE",      "Scripts/CHARACTER_SETTING",
    "Scripts/ORNA_TEMP/TEMP_PROGRESS_REWARD", "Scripts/SELECT",
    "Scripts/ATTENDANCE",
};
