#pragma once
// Points the notebook links of the data layer (achievement popup, hiding the memory and notebook
// screens, interface sounds) at the lobby screens. Safe to run again.
void InstallLobbyDataLinks();
