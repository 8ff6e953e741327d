#pragma once
// Pools of background particle objects keyed by the background picture they belong to, so an
// effect is made once and reused when its picture comes back.
#include <map>
#include <memory>
#include <string>

#include "frame/PoolManager.h"
#include "frame/SObject.h"
#include "frame/Singleton.h"
#include "story/VNStoryData.h"

// The component on every particle template; disposing it hands it back to its pool.
class VNParticleObject : public SObject
{
public:
    void DisposeObject() override;
};

class VNParticleManager : public SingletonGameObject<VNParticleManager>
{
public:
    // PREFAB is the particle template path.
    void Create(const VNBackgroundParticleData& data, int count);
    bool HasKey(const std::string& name) const { return m_DicObject.count(name) > 0; }
    VNParticleObject* Pop(const std::string& name, platform::Transform* parent);
    void Push(VNParticleObject* obj);
    void Clear();
    void DisposeObject() override;

private:
    std::map<std::string, std::unique_ptr<PoolObjects>> m_DicObject;
};
