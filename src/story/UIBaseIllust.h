/*
 * Declares the layer that shares a row's pictures out to slots and reports back once they have all
 * stopped playing.
 */
#pragma once
// Illustrations, cut-scenes and video of a row, one pooled slot per distinct picture name.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "story/UIBaseIllustSlot.h"
#include "story/UIBaseVNLayer.h"
#include "story/VNStoryData.h"

class UIBaseIllust : public UIBaseVNLayer
{
public:
    std::string m_PathOfIllustPrefab = "Prefabs/UI/Story/UIIllustSlot";
    // Slots taken from the pool, including deactivated ones; they remain here until DisposeObject
    // returns them.
    std::vector<platform::Handle<UIBaseIllustSlot>> m_List;
    platform::Handle<UIBaseIllustSlot> m_Slot;

    void DisposeObject() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void UpdateUI(std::vector<VNIllustData> list, std::function<void()> endCallback, int typeIdx);
    void CheckVideo();

protected:
    platform::Task Watch();
    bool AnyVideo() const;
};
