#pragma once

class CGridmarq;

// Gives every Excel font and style of the table's font map a MicroStation font, by the user's
// preferences: the font map dialog, one font for all, or the registry's mappings. Nothing when
// the table's options find fonts by face name (UseFontOpt).
void ResolveTableFonts(CGridmarq &table);
