#pragma once

struct xlslinkinfo;

// The registry sections of the options (current user, company path "Quandrel\QuandrelV8").
inline constexpr const char *kProductSection = "Gridmarq";
inline constexpr const char *kCurrentOptionsSection = "Gridmarq\\CurrentOptions";

// Reads the options into CurrentSetup: from the product key, or in an edit from the
// CurrentOptions key unless UseGlobalOption is set; nothing in an update.
void ReadOptions();

// Writes the options of CurrentSetup to the CurrentOptions key for the companion: everything
// in an edit, ImportObj and OnlyPrintArea in an update, nothing in a create. With a link, also
// whether its range is a range name.
void WriteCurrentOptions(const xlslinkinfo *link);
