#include "src/drawing/table_linkages.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/output.h"
#include "platform/win/text.h"

#include <string>

int IsLinkedTableCell(FilePos filePos, LinkMessage message) {
  MSElement element;
  if (mdlElement_read(&element, mdlModelRef_getActive(), filePos) != ustation::kSuccess)
    return 0;
  return IsLinkedTableCell(element, message);
}

int IsLinkedTableCell(const MSElement &element, LinkMessage message) {
  if (mdlElement_getType(element) != CELL_HEADER_ELM)
    return 0;
  std::u16string name;
  if (mdlCell_extractName(&name, element) != ustation::kSuccess ||
      win::lstrcmpiW(name, kTableCellName) != 0)
    return 0;
  std::uint16_t key = 0;
  for (int index = 0; mdlLinkage_extractStringLinkageByIndex(&key, nullptr, 0, element, index) ==
                      ustation::kSuccess;
       ++index) {
    if (key == kLinkWorkbookKey)
      return 1;
  }
  if (message == LinkMessage::Show)
    mdlOutput_printf(MSG_MESSAGE,
                     "Unable to update. You did not save the Excel file originally.\n");
  return 0;
}
