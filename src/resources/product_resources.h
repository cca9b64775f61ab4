#pragma once

// The resources of the product's own dialogs: the About box and the update check with their
// templates, the product icon and the pointing-hand cursor of the download link.

inline constexpr const char *kAboutDlgTemplate = "DEAF365F-720F-4D79-A59D-64D3B5577F27";
inline constexpr const char *kLiveUpdateDlgTemplate = "50FC3BF2-28F7-46F4-A3C8-B7739A3F67CE";
inline constexpr const char *kProductIcon = "80FC60A5-3AEE-4f5e-8501-7463BDBE22FB";
inline constexpr const char *kLinkCursor = "6FEDA74C-74A1-423A-ABC8-4A7CDA89E154";

// Control ids of the two templates.
inline constexpr int kAboutVersionStatic = 222;
inline constexpr int kAboutWarningStatic = 224;
inline constexpr int kUpdateStatusStatic = 211;
inline constexpr int kUpdateLinkPlaceholder = 212;
inline constexpr int kUpdateCheckButton = 214;

// Registers the templates, the icon and the cursor; later calls change nothing.
void RegisterProductResources();
