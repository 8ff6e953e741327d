#pragma once
// The lobby. It is the one listener of the registry's top-layer event, from its set-up to its
// teardown.
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Event.h"

class UILobby : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, ShowReviewPopup = 0, UpdateRemainAdTime = 1, StopAllAnimation = 2,
                     CheckTendencyOpen = 3, UpdatePackage = 4)

    // Tendency points gained in the closet and not yet shown on the map.
    static inline int a_LawfulQty = 0;
    static inline int a_ChaoticQty = 0;

    void Initialization() override;
    void DisposeObject() override;
    void Notify(Enum code) override;
    void OnEscapeEvent() override {}

    bool m_CheckReview = false;
    SLayer* LastTopLayer() const { return m_LastTop.Get(); }

private:
    platform::Event<SLayer*>::Token m_TopToken = 0;
    platform::Handle<SLayer> m_LastTop;
};
