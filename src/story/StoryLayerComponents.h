#pragma once
// Names the story's picture layers and slots for the screen templates.
void RegisterStoryLayerComponentTypes();
