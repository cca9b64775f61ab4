// A library of entry points for the host's tests: each export starts one kind of command or
// does one thing a library does, and every callback tells what it got in the message field.

#include "platform/classlib/dialog.h"
#include "platform/classlib/file_dialog.h"
#include "platform/classlib/folder_browser.h"
#include "platform/classlib/list_ctrl.h"
#include "platform/classlib/message_box.h"
#include "platform/office/excel_interfaces.h"
#include "platform/ustation/command_state.h"
#include "platform/ustation/dynamics.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/output.h"
#include "platform/ustation/selection_set.h"
#include "platform/ustation/session.h"
#include "platform/win/com_class_table.h"
#include "platform/win/shell.h"
#include "platform/win/window.h"

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string pointText(const DPoint3d *point) { return number(point->x) + "," + number(point->y); }

int dataPoint(const DPoint3d *point, int view) {
  mdlOutput_message("data point " + pointText(point) + " view " + std::to_string(view));
  return 1;
}

int resetToDefault() {
  mdlOutput_message("reset");
  mdlState_startDefaultCommand();
  return 1;
}

int cleanup() {
  mdlOutput_message("clean-up");
  return 1;
}

// Takes only line strings, so that a line in the same place is passed over.
int filter(int, const MSElement *element, DgnModelRef *, FilePos filePos) {
  mdlOutput_message("filter " + std::to_string(filePos));
  return element->type == LINE_STRING_ELM ? 1 : 0;
}

int accept(const DPoint3d *point, int view) {
  mdlOutput_message("accept " + std::to_string(mdlElement_getFilePos(1, nullptr)) + " at " +
                    pointText(point) + " view " + std::to_string(view));
  return 1;
}

void addLine(int type, DPoint3d from, DPoint3d to) {
  const std::array<DPoint3d, 2> points{from, to};
  MSElementDescr descr;
  if (type == LINE_ELM)
    mdlLine_create(&descr.el, nullptr, points);
  else
    mdlLineString_create(&descr.el, nullptr, points);
  mdlElmdscr_add(&descr);
}

constexpr char kTemplate[] = "4D7A0C11-0000-4000-8000-0000000000AA";
constexpr int kNameEdit = 1001;
constexpr int kWithBorders = 1002;
constexpr int kTables = 1003;

// A dialog of a name, a check box and a list of tables, with OK and Cancel.
class NameDialog : public classlib::CDialog {
public:
  NameDialog() : CDialog(kTemplate) {}

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    tables_.InsertColumn(0, "Table", 80);
    tables_.InsertColumn(1, "Size", 40);
    tables_.SetItemText(tables_.InsertItem(0, "Ground floor"), 1, "3 x 4");
    tables_.SetItemText(tables_.InsertItem(1, "Roof"), 1, "2 x 2");
    return true;
  }

  std::string name = "Table 1";
  int withBorders = 0;

protected:
  void DoDataExchange(classlib::CDataExchange &exchange) override {
    CDialog::DoDataExchange(exchange);
    classlib::DDX_Text(exchange, kNameEdit, name);
    classlib::DDX_Check(exchange, kWithBorders, withBorders);
    classlib::DDX_Control(exchange, kTables, tables_);
  }

private:
  classlib::CListCtrl tables_;
};

void registerNameDialog() {
  using classlib::ControlKind;
  const win::DWORD shown = win::WS_VISIBLE;
  classlib::DialogTemplate named;
  named.name = kTemplate;
  named.caption = "Name the table";
  named.style = classlib::WS_POPUP | classlib::WS_CAPTION | classlib::DS_MODALFRAME;
  named.controls = {
      {kNameEdit, ControlKind::Edit, "", shown},
      {kWithBorders, ControlKind::CheckBox, "Borders", shown},
      {kTables, ControlKind::ListView, "", shown | classlib::LVS_REPORT},
      {classlib::kIdOk, ControlKind::PushButton, "OK", shown | classlib::BS_DEFPUSHBUTTON},
      {classlib::kIdCancel, ControlKind::PushButton, "Cancel", shown},
  };
  classlib::RegisterDialogTemplate(named);
}

// The Excel this library started; released at unload.
std::shared_ptr<office::_Application> &excel() {
  static std::shared_ptr<office::_Application> application;
  return application;
}

} // namespace

extern "C" {

int InitApplicationDll() {
  mdlOutput_message("initialised");
  return 0;
}

int UnloadApplicationDll() {
  if (excel()) {
    excel()->Quit();
    excel().reset();
  }
  mdlOutput_message("unloaded");
  return 0;
}

int IsAttachAppMenu() { return 1; }

// Two lines across (5, 5): a line string (position 1) and a line (position 2), and a line far
// away (position 3).
int Test_AddElements() {
  addLine(LINE_STRING_ELM, {5, 0, 0}, {5, 10, 0});
  addLine(LINE_ELM, {0, 5, 0}, {10, 5, 0});
  addLine(LINE_ELM, {100, 100, 0}, {110, 100, 0});
  return 3;
}

int Test_Primitive() {
  mdlState_startPrimitive(dataPoint, resetToDefault, 0, 0);
  mdlState_setFunction(STATE_COMMAND_CLEANUP, cleanup);
  mdlOutput_prompt("Enter a point:");
  return 1;
}

int Test_Modify() {
  mdlState_startModifyCommand(resetToDefault, accept, 0, 0, 0, 0, 0, 0, 0);
  mdlState_setFunction(STATE_COMMAND_CLEANUP, cleanup);
  mdlAutoLocate_enable(1, 1, 1);
  mdlLocate_normal();
  mdlLocate_setFunction(LOCATE_FILTER, filter);
  mdlLocate_setFunction(LOCATE_NOTHING_FOUND, [] { mdlOutput_printf(MSG_MESSAGE, "none found"); });
  mdlLocate_init();
  mdlOutput_prompt("Identify an element:");
  return 1;
}

// Drags a cell of one line from (0, 0) to (10, 5) with the cursor; the cell stays till the
// next drag.
int Test_Dynamics() {
  mdlState_startPrimitive(dataPoint, resetToDefault, 0, 0);
  MSElement header;
  mdlCell_create(&header, u"Dragged", nullptr, false);
  static std::unique_ptr<MSElementDescr> cell;
  mdlElmdscr_new(&cell, nullptr, header);
  MSElement line;
  const std::array<DPoint3d, 2> points{{{0, 0, 0}, {10, 5, 0}}};
  mdlLine_create(&line, nullptr, points);
  mdlElmdscr_appendElement(cell.get(), line);
  mdlAccuSnap_enableSnap(1);
  mdlDynamic_setElmDescr(cell.get());
  mdlState_dynamicUpdate(
      [](const DPoint3d *point) {
        Transform move;
        mdlTMatrix_setTranslation(&move, point);
        mdlElement_transform(dgnBufP, dgnBufP, move);
      },
      0);
  return 1;
}

// Selects every element and tells how many.
int Test_SelectAll() {
  if (mdlSelect_allElements() != 0) {
    mdlDialog_openMessageBox(-97, "Fialed to select all elements.", 1);
    return 0;
  }
  return mdlSelect_numSelected();
}

// Deletes the selected elements, last first, undoably.
int Test_DeleteSelected() {
  int deleted = 0;
  for (int i = mdlSelect_numSelected() - 1; i >= 0; --i) {
    ElementRef ref;
    if (mdlSelect_getElement(i, &ref, nullptr) == 0 &&
        mdlElement_undoableDelete(nullptr, elementRef_getFilePos(ref), true) == 0)
      ++deleted;
  }
  mdlView_updateSingle(tcbP->currentView);
  return deleted;
}

// A window that shows a message when the host's loop delivers what was posted to it.
int Test_Post() {
  const win::HWND window = win::CreateWindowA(
      "", "Test receiver", 0, nullptr,
      [](win::HWND hwnd, win::UINT message, win::WPARAM, win::LPARAM) -> win::LRESULT {
        if (message == win::WM_USER) {
          mdlOutput_message("posted message delivered");
          win::DestroyWindow(hwnd);
        }
        return 0;
      });
  win::PostMessageA(window, win::WM_USER, 0, 0);
  return 1;
}

int Test_Dialog() {
  registerNameDialog();
  NameDialog dialog;
  const int result = dialog.DoModal();
  mdlOutput_message("name " + dialog.name + ", borders " + std::to_string(dialog.withBorders));
  return result;
}

int Test_Boxes() {
  mdlDialog_openMessageBox(-97, "A box of the CAD host.", 1);
  return classlib::AfxMessageBox("Replace the table?", classlib::kMbYesNo);
}

int Test_FileDialog() {
  classlib::CFileDialog dialog(false, "gfm", "map",
                               classlib::OFN_HIDEREADONLY | classlib::OFN_OVERWRITEPROMPT,
                               "Font map files (*.gfm)|*.gfm||");
  const int result = dialog.DoModal();
  if (result == classlib::kIdOk)
    mdlOutput_message("file " + dialog.GetPathName());
  return result;
}

int Test_FolderBrowser() {
  classlib::BROWSEINFOA info;
  info.lpszTitle = "Pick a Directory";
  const classlib::LPITEMIDLIST itemList = classlib::SHBrowseForFolderA(info);
  std::string folder;
  if (classlib::SHGetPathFromIDListA(itemList, folder))
    mdlOutput_message("folder " + folder);
  const bool chosen = itemList != nullptr;
  classlib::CoTaskMemFree(itemList);
  return chosen;
}

// A visible Excel, as the create command starts one.
int Test_StartExcel() {
  win::CLSID clsid;
  if (win::CLSIDFromProgID("Excel.Application", clsid) != win::S_OK) {
    mdlOutput_error("Excel is not installed.");
    return 0;
  }
  auto created = win::CoCreateInstance<office::_Application>(clsid);
  if (!created)
    return 0;
  excel() = created.object;
  excel()->SetVisible(true);
  return 1;
}

// Tells the active sheet and the selection of the Excel this library started.
int Test_ReadExcel() {
  if (!excel() || !excel()->GetActiveSheet())
    return 0;
  const auto selection = std::dynamic_pointer_cast<office::Range>(excel()->GetSelection());
  mdlOutput_message("sheet " + excel()->GetActiveSheet()->GetName() + ", selection " +
                    (selection ? selection->GetAddress() : std::string("none")));
  return 1;
}

int Test_Throw() { throw std::runtime_error("thrown on purpose"); }

// Opens an address through the shell.
int Test_ShellOpen() {
  return win::ShellExecuteA(nullptr, "open", "mailto:desk@maker.example?body=a b", "", "", 1) > 32;
}

} // extern "C"
