#pragma once

// The templates of the two font map dialogs, by their resource names.

inline constexpr const char *kFontMapDlgTemplate = "B79D48E9-C7E1-4a07-A9A0-B65E880F9737";
inline constexpr const char *kFontMapOptionDlgTemplate = "11AFC37C-D3D5-4822-835A-B98F6EC50931";

// Registers both templates with the dialog toolkit; later calls change nothing.
void RegisterFontMapTemplates();
