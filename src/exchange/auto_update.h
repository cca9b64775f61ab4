#pragma once

// The automatic-update switch, "AutoUpdateAll" of the user's Gridmarq section. Nothing in the
// library acts on it.

// Turns the switch over and says which way it now stands.
void ToggleAutoUpdate();
