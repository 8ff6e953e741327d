#pragma once
// Template components of the texts, fonts, bundles, tweens, animation events and sounds:
//   {"type": "TextInitializer", "m_Label": "path", "m_TextCode": 7501, "m_Type": "Local" | 0}
//   {"type": "FontLocalizer", "m_Label": "path", "m_BoldType": 3}
//   {"type": "BundleSpriteInitializer", "m_Sprite": "path", "m_BundleName": "Atlas", "m_Path": "Atlas/",
//    "m_AtlasName": "UICommon", "m_SpriteName": "btn_01"}
//   {"type": "BundleTextureInitializer", "m_Texture": "path", "m_BundleName": "BG", "m_TexturePath": "...",
//    "m_TextureName": "..."}
//   {"type": "UITweenAlpha", "m_Widget": "path", "m_From": 0, "m_To": 1, "m_Type": "PingPong", "m_During": 1,
//    "m_StartDelay": 0, "m_IsEndStartDelay": false}
//   {"type": "EndAnimation", "m_Callback": [{"target": "path", "message": "OnAppearEnd"}, "OnAnyEnd"]}
//   {"type": "EffectTimer"}, {"type": "UpdateWidget", "m_Widget": "path"}, {"type": "AnimationSound"}
// Paths are relative to the node; "" or absent is the node itself.
void RegisterFrameAssetComponentTypes();
