#pragma once

// The environment of one table run: the registry values the companion add-in reads, its
// registration, the hidden receiver window and the named mapping with the active model's levels
// and colours. ResetEnvironment ends every run.

#include "platform/win/file_mapping.h"
#include "src/exchange/signal_dialog.h"

#include <memory>
#include <string>

class CGridmarq;

inline constexpr const char *kLevelColorMappingName = "44B6A251-3F73-4f4b-8A23-F17A5E2A3C5D";
inline constexpr const char *kLevelSectionTag = "9E8AD1F9-1A5E-48c9-BB9E-20FBA39AA9DB";
inline constexpr const char *kColorSectionTag = "0D48CF1C-0FF1-4e58-B770-C6D63E9BF408";

// The receiver window of the run; null between runs.
extern std::unique_ptr<CSignalDlg> SignalWindow;
// The named mapping of the run; null when none is open.
extern win::HANDLE LevelColorMapping;

// The caller sets FuncState first. table: the table the exchange fills, or null for an update.
// 1 on success, 0 on failure (the caller resets).
int InitEnvironment(CGridmarq *table);
// Empties CurrentTable, destroys the window, closes the mapping, frees the pending descriptor
// and marks the environment idle. Always 1.
int ResetEnvironment();

// Writes the level list and colour table into the named mapping (not in an update).
void PublishLevelsAndColors();
// The level tag, "*" before the active level's name, each name and "|", then "\n".
std::string BuildLevelList();
// The colour tag, the 256 colours of the active model as numbers and "|", then "\n".
std::string BuildColorTable();
