#pragma once

#include "platform/ustation/element.h"

#include <cstdint>

// Name of the cell that holds one table.
inline constexpr const char16_t *kTableCellName = u"Cell_Gridmarq";

// Keys of the string linkages on a table cell.
inline constexpr std::uint16_t kLinkRangeKey = 2;
inline constexpr std::uint16_t kLinkTimeKey = 3;
inline constexpr std::uint16_t kLinkWorkbookKey = 4;
inline constexpr std::uint16_t kLinkWorksheetKey = 5;

// Whether the linked-table test tells the user about a table cell without its workbook.
enum class LinkMessage { Show, Silent };

// 1 when the element at the file position of the active model is a cell "Cell_Gridmarq" (any
// case) carrying a workbook linkage, else 0. Such a cell without one is reported in the
// message field unless silenced.
int IsLinkedTableCell(FilePos filePos, LinkMessage message = LinkMessage::Show);
int IsLinkedTableCell(const MSElement &element, LinkMessage message = LinkMessage::Show);
