#pragma once

struct xlslinkinfo;

#include <string>
#include <string_view>

// The product's registry keys lie below Software\<company path> of a root; the options are in
// its sections of the current user.
inline constexpr const char *kCompanyPath = "Quandrel\\QuandrelV8";
inline constexpr const char *kProductSection = "Gridmarq";
inline constexpr const char *kCurrentOptionsSection = "Gridmarq\\CurrentOptions";

// Points the registry store at the current user's company key.
void UseCompanyKey();
// "Software\<company path>\<section>", a section's key below a root.
std::string CompanyKeyPath(std::string_view section);

// Reads the options into CurrentSetup: from the product key, or in an edit from the
// CurrentOptions key unless UseGlobalOption is set; nothing in an update.
void ReadOptions();

// Writes the options of CurrentSetup to the CurrentOptions key for the companion: everything
// in an edit, ImportObj and OnlyPrintArea in an update, nothing in a create. With a link, also
// whether its range is a range name.
void WriteCurrentOptions(const xlslinkinfo *link);
