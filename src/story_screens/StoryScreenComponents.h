#pragma once
// Template component names of the story screens.
void RegisterStoryScreenComponentTypes();
