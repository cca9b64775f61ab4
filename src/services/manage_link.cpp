#include "src/services/manage_link.h"

#include "platform/classlib/module_state.h"
#include "platform/ustation/command_state.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/selection_set.h"
#include "platform/ustation/session.h"
#include "src/drawing/table_linkages.h"
#include "src/exchange/commands.h"
#include "src/model/static_module_state.h"
#include "src/services/link_manager_dialog.h"

namespace {

// Adds the table cell at the position with the link it carries.
void addTable(CXlsLinkMan &links, FilePos filePos) {
  MSElement element;
  if (mdlElement_read(&element, mdlModelRef_getActive(), filePos) != ustation::kSuccess)
    return;
  xlslinkinfo link;
  ReadLinkInfo(element, &link);
  links.AddElement(link, filePos);
}

void showDialog(const CXlsLinkMan &links) {
  CXlsLinkManDlg dialog(links, 0);
  dialog.DoModal();
}

} // namespace

int ManageLink_Accept(const DPoint3d *, int) {
  CXlsLinkMan links;
  addTable(links, mdlElement_getFilePos(1, nullptr));
  showDialog(links);
  mdlState_startDefaultCommand();
  return 1;
}

void ManageLink_Selected() {
  CXlsLinkMan links;
  const int selected = mdlSelect_numSelected();
  for (int index = 0; index < selected; ++index) {
    ElementRef elementRef;
    DgnModelRef *model = nullptr;
    if (mdlSelect_getElement(index, &elementRef, &model) != ustation::kSuccess)
      continue;
    const FilePos filePos = elementRef_getFilePos(elementRef);
    if (IsLinkedTableCell(filePos) == 1)
      addTable(links, filePos);
  }
  mdlSelect_freeAll();
  showDialog(links);
}

int ManageLink_CallBack() {
  if (mdlSelect_isActive()) {
    ManageLink_Selected();
    mdlState_startDefaultCommand();
    return 1;
  }
  StartTableLocate(ManageLink_Accept);
  return 1;
}

extern "C" int Gridmarq_ManageLink() {
  classlib::AfxManageState guard(AfxGetStaticModuleState());
  ManageLink_CallBack();
  return 1;
}
