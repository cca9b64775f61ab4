#pragma once

// The font preferences of the product key that the font map dialogs show and write, and that
// the font resolution reads (current user, company path "Quandrel\QuandrelV8").

#include <string>

namespace classlib {
class CDataExchange;
}

// How the dialogs show the preferences and write them back.
struct FontPreferences {
  int showFontMap = 1;
  int useSameTextStyle = 0;
  std::string sameTextStyle = "*Active Font*";
  std::string boldWeightText = "ByLevel"; // also for a stored negative weight
  std::string regularWeightText = "ByLevel";
  std::string widthFactorText = "0.9";
};

FontPreferences ReadFontPreferences();

// The flags, weights and width factor in the order OK writes them: UseSameTextStyle,
// ShowFontMap, BoldLineWeight, DefaultTextWeight, TextWFactor. SameTextStyle is not written.
void WriteFontPreferences(const FontPreferences &preferences);
void WriteSameTextStyle(const std::string &displayName);

// The flags and texts of both font map dialogs: checks 251 (same font) and 250 (show the
// dialog), edits 2001 (bold weight), 2006 (regular weight) and 2005 (width factor).
void ExchangeFontPreferences(classlib::CDataExchange &exchange, FontPreferences &preferences);

// A weight text as it is stored: "ByLevel" (without regard to case) and negative numbers as
// "-1", other texts as the whole number they begin with (0 without one), at most 31.
std::string StoredWeight(const std::string &text);
// A width factor text as it is stored: the text as typed when it begins with a finite number
// above 0.000001, otherwise "0.9".
std::string StoredWidthFactor(const std::string &text);

// FontMapDlgInitFolder: the folder the file dialogs start in, empty when unset.
std::string ReadFontMapFolder();
void WriteFontMapFolder(const std::string &folder);
