#pragma once
// The story harness with the game's own dialogue box and choice layer loaded from their screen
// templates, a signed-in player with a name, and the backlog emptied.
#include "data/DataManager.h"
#include "platform/ui/UILabel.h"
#include "story/StoryHarness.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIScript.h"

class StoryScreensHarness : public StoryHarness
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pops the story's dialogue and choice layers and loads the game's own in their place.
    void LoadScreens();
    // An off-screen renderer and a UI root, so that the layers draw.
    void StartRenderer();
    UIScript* Script() { return dynamic_cast<UIScript*>(Story()->m_Script.Get()); }
    UISelect* Select() { return dynamic_cast<UISelect*>(Story()->m_Select.Get()); }
    ::UserData& User();
    std::string LabelText(const std::string& path);
    bool m_Renderer = false;
};
