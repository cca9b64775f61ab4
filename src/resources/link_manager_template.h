#pragma once

// The template of the link manager dialog, by its resource name.

inline constexpr const char *kLinkManDlgTemplate = "8F26A914-52E8-46d4-8BFE-FA09549BC9F0";

// Registers the template with the dialog toolkit; later calls change nothing.
void RegisterLinkManTemplate();
