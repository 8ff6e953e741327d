#pragma once
// Points the request side's empty links (ServerBridge) at the game's screens and services.
// NetworkManager runs it when it wakes; links set before (tests, other owners) are kept.
void InstallServerLinks();
