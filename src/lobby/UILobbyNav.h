#pragma once
// The bar of buttons over the lobby. Only its story button is wired so far: it opens the episode
// map, or the ending selection once the story is finished.
#include <string>

#include "frame/SLayer.h"

class UILobbyNav : public SLayer
{
public:
    void Initialization() override;
    void Show() override;
    void OnTouchEnterStory();

    std::string m_NormalBtnName;
    std::string m_EndingBtnName;

protected:
    void Awake() override;
};
