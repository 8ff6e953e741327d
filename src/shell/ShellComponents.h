#pragma once
// Registers the shell's, the lobby's and the story screens' template component types.
void RegisterShellComponentTypes();
