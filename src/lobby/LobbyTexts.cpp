/*
 * Writes the text named by id in each UITemplateValues node under a root into the UILabel on the
 * same object. Nodes without a label or without either key keep what they show.
 */
#include "lobby/LobbyTexts.h"

#include "frame/TextManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"

namespace lobby
{
void FillTemplateTexts(platform::GameObject* root)
{
    if (!root) return;
    TextManager* texts = TextManager::Instance();
    for (auto* values : root->GetComponentsInChildren<platform::ui::UITemplateValues>(true))
    {
        auto* label = values->GetGameObject()->GetComponent<platform::ui::UILabel>();
        if (!label) continue;
        // When a node carries both keys, localText wins.
        if (values->Has("localText"))
            label->SetText(texts->GetLocalText(values->GetInt("localText")));
        else if (values->Has("bundleText"))
            label->SetText(texts->GetBundleText(values->GetInt("bundleText")));
    }
}
}  // namespace lobby
