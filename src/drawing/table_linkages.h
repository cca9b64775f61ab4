#pragma once

#include "platform/ustation/element.h"

#include <cstdint>
#include <string>

struct xlslinkinfo;

// Name of the cell that holds one table.
inline constexpr const char16_t *kTableCellName = u"Cell_Gridmarq";

// Keys of the string linkages on a table cell.
inline constexpr std::uint16_t kLinkRangeKey = 2;
inline constexpr std::uint16_t kLinkTimeKey = 3;
inline constexpr std::uint16_t kLinkWorkbookKey = 4;
inline constexpr std::uint16_t kLinkWorksheetKey = 5;
inline constexpr std::uint16_t kRasterPrefixKey = 10;
inline constexpr std::uint16_t kFontMapBlobKey = 20;
inline constexpr std::uint16_t kFontMapBlobLengthKey = 21;
inline constexpr std::uint16_t kSnapshotVersionKey = 50;
inline constexpr std::uint16_t kFirstOptionKey = 51;
inline constexpr std::uint16_t kLastOptionKey = 75;

// Appends the link (range, worksheet, time, workbook path), the current options' snapshot and,
// when SaveFontMapToCell is set, the font map blob. Outside an update the workbook path takes the
// form LinkPathType asks for. 1 when written; 0, with nothing appended, for a null link or a
// workbook path that ends in a backslash.
int WriteLinkInfo(MSElement *cellHeader, const xlslinkinfo *link);
// Fills the fields of the link whose keys the element carries and applies the snapshot, raster
// prefix and (with SaveFontMapToCell) font map to the current options, when there are any.
// 1, or 0 for a null link.
int ReadLinkInfo(const MSElement &element, xlslinkinfo *link);

// Appends the snapshot of the current options; 0 without an element or current options.
int WriteOptionLinkages(MSElement *element);
// Applies one snapshot linkage to the current options; keys outside the snapshot change nothing.
// 0 without a text or current options.
int ReadOptionLinkage(std::uint16_t key, const std::u16string *text);

// Appends the current options' font map as Base64 archive bytes. 1 when appended; 0 without an
// element or current options, or while the options find fonts by face name.
int SaveFontMapBlob(MSElement *element);
// Reads the element's font map blob into the current options, which keep their map when no blob
// can be read; a damaged one is reported in the message field. 0 under the conditions of
// SaveFontMapBlob, else 1.
int LoadFontMapBlob(const MSElement *element);

// Whether the linked-table test tells the user about a table cell without its workbook.
enum class LinkMessage { Show, Silent };

// 1 when the element at the file position of the active model is a cell "Cell_Gridmarq" (any
// case) carrying a workbook linkage, else 0. Such a cell without one is reported in the
// message field unless silenced.
int IsLinkedTableCell(FilePos filePos, LinkMessage message = LinkMessage::Show);
int IsLinkedTableCell(const MSElement &element, LinkMessage message = LinkMessage::Show);
