#include "src/services/link_manager_dialog.h"

#include "platform/classlib/file_dialog.h"
#include "platform/classlib/folder_browser.h"
#include "platform/classlib/message_box.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/native_window.h"
#include "platform/ustation/scan.h"
#include "platform/ustation/session.h"
#include "platform/ustation/text_conversion.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"
#include "src/drawing/table_linkages.h"
#include "src/drawing/workbook_path.h"
#include "src/exchange/excel_utils.h"
#include "src/resources/link_manager_template.h"

#include <array>
#include <vector>

namespace {

constexpr const char *kCaption = "Quandrel Gridmarq";
constexpr const char *kWorkbookFilter =
    "Microsoft Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.*||";

constexpr int kLinkListId = 211;
constexpr int kWorkbookId = 201;
constexpr int kBrowseWorkbookId = 202;
constexpr int kWorksheetId = 219;
constexpr int kSelectionId = 220;
constexpr int kOpenWorkbookId = 232;
constexpr int kUpdateId = 248;
constexpr int kOldFolderId = 233;
constexpr int kNewFolderId = 234;
constexpr int kBrowseOldFolderId = 235;
constexpr int kBrowseNewFolderId = 236;
constexpr int kReplaceId = 237;

constexpr int kWorkbookColumn = 0;
constexpr int kWorksheetColumn = 1;
constexpr int kSelectionColumn = 2;
constexpr int kFolderColumn = 3;

constexpr std::size_t kScanBufferPositions = 1024;
constexpr std::size_t kMaxPathBytes = 259;

const std::string &linkManTemplate() {
  RegisterLinkManTemplate();
  static const std::string name = kLinkManDlgTemplate;
  return name;
}

// Drive and directory of a folder with its closing backslash; nothing when either is missing
// or the folder would not fit MAX_PATH.
std::optional<std::string> rebuiltFolder(const std::string &folder) {
  const win::SplitPathResult parts = win::_splitpath(folder);
  if (parts.drive.empty() || parts.dir.empty())
    return std::nullopt;
  std::string rebuilt = parts.drive + parts.dir;
  if (rebuilt.size() > kMaxPathBytes)
    return std::nullopt;
  return rebuilt;
}

void appendBackslash(std::string &folder) {
  if (folder.empty() || folder.back() != '\\')
    folder += '\\';
}

} // namespace

CXlsLinkManDlg::CXlsLinkManDlg(const CXlsLinkMan &links, int mainWindow)
    : CDialog(linkManTemplate(), mdlNativeWindow_getMainHandle(mainWindow)), m_LinkMan(links) {}

void CXlsLinkManDlg::DoDataExchange(classlib::CDataExchange &exchange) {
  CDialog::DoDataExchange(exchange);
  classlib::DDX_Control(exchange, kLinkListId, m_LinkList);
  classlib::DDX_Text(exchange, kWorkbookId, m_Workbook);
  classlib::DDX_Text(exchange, kWorksheetId, m_Worksheet);
  classlib::DDX_Text(exchange, kSelectionId, m_Selection);
  classlib::DDX_Text(exchange, kOldFolderId, m_OldFolder);
  classlib::DDX_Text(exchange, kNewFolderId, m_NewFolder);
}

const classlib::MessageMap &CXlsLinkManDlg::GetMessageMap() const {
  using Dlg = CXlsLinkManDlg;
  static const classlib::MessageMap map{
      &CDialog::GetMessageMap(),
      {classlib::onNotify(win::LVN_ITEMCHANGED, kLinkListId, &Dlg::OnLinkListItemChanged),
       classlib::onBnClicked(kBrowseWorkbookId, &Dlg::OnBrowseWorkbookClicked),
       classlib::onBnClicked(kUpdateId, &Dlg::OnUpdateClicked),
       classlib::onBnClicked(kOpenWorkbookId, &Dlg::OnOpenWorkbookClicked),
       classlib::onBnClicked(kBrowseOldFolderId, &Dlg::OnBrowseOldFolderClicked),
       classlib::onBnClicked(kBrowseNewFolderId, &Dlg::OnBrowseNewFolderClicked),
       classlib::onBnClicked(kReplaceId, &Dlg::OnReplaceClicked)}};
  return map;
}

bool CXlsLinkManDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_LinkList.InsertColumn(kWorkbookColumn, "Workbook", 80);
  m_LinkList.InsertColumn(kWorksheetColumn, "Worksheet", 80);
  m_LinkList.InsertColumn(kSelectionColumn, "Selection", 80);
  m_LinkList.InsertColumn(kFolderColumn, "Folder", 160);
  FillLinkList();
  m_LinkList.SendMessage(win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                         classlib::LVS_EX_GRIDLINES | classlib::LVS_EX_FULLROWSELECT);
  return true;
}

void CXlsLinkManDlg::FillLinkList() {
  m_LinkList.DeleteAllItems();
  const std::vector<xlslinkinfo> &links = m_LinkMan.GetLinks();
  for (std::size_t i = 0; i < links.size(); ++i)
    InsertLinkRow(links[i], static_cast<int>(i));
}

void CXlsLinkManDlg::InsertLinkRow(const xlslinkinfo &link, int row) {
  const win::SplitPathResult parts = win::_splitpath(link.workbookPath);
  const int item = m_LinkList.InsertItem(row, parts.fname + parts.ext);
  m_LinkList.SetItemText(item, kWorksheetColumn, link.worksheet);
  m_LinkList.SetItemText(item, kSelectionColumn, link.range);
  m_LinkList.SetItemText(item, kFolderColumn, parts.drive + parts.dir);
}

void CXlsLinkManDlg::GetRowLink(xlslinkinfo &link, int row) const {
  std::string folder = m_LinkList.GetItemText(row, kFolderColumn);
  if (!folder.empty() && folder.back() != '\\')
    folder += '\\';
  link.workbookPath = folder + m_LinkList.GetItemText(row, kWorkbookColumn);
  link.worksheet = m_LinkList.GetItemText(row, kWorksheetColumn);
  link.range = m_LinkList.GetItemText(row, kSelectionColumn);
}

void CXlsLinkManDlg::OnLinkListItemChanged(win::NMHDR *header, win::LRESULT *result) {
  const auto *change = reinterpret_cast<const win::NMLISTVIEW *>(header);
  if ((change->uNewState & win::LVIS_SELECTED) != 0) {
    xlslinkinfo link;
    GetRowLink(link, change->iItem);
    m_Workbook = link.workbookPath;
    m_Worksheet = link.worksheet;
    m_Selection = link.range;
    UpdateData(false);
  }
  *result = 0;
}

void CXlsLinkManDlg::OnBrowseWorkbookClicked() {
  classlib::CFileDialog dialog(true, "*.xls;*.xlsx", {},
                               classlib::OFN_HIDEREADONLY | classlib::OFN_OVERWRITEPROMPT,
                               kWorkbookFilter, m_hWnd);
  if (dialog.DoModal() != classlib::kIdOk)
    return;
  m_Workbook = dialog.GetPathName();
  UpdateData(false);
}

void CXlsLinkManDlg::inform(const std::string &text) {
  MessageBox(text, kCaption, classlib::kMbOk | classlib::kMbIconInformation);
}

// A path too long for the link's text is refused rather than cut: a cut path names another
// file.
bool CXlsLinkManDlg::isValidWorkbookPath() const {
  if (m_Workbook.empty() || win::ansiToWide(m_Workbook).size() > kLinkManTextChars)
    return false;
  const win::SplitPathResult parts = win::_splitpath(m_Workbook);
  return !parts.fname.empty() &&
         (win::_mbsicmp(parts.ext, ".xls") == 0 || win::_mbsicmp(parts.ext, ".xlsx") == 0);
}

void CXlsLinkManDlg::OnUpdateClicked() {
  if (!UpdateData(true))
    return;
  classlib::POSITION position = m_LinkList.GetFirstSelectedItemPosition();
  if (position == 0) {
    inform("You must select a link first.");
    return;
  }
  if (!isValidWorkbookPath()) {
    inform("You must enter a valid workbook path.");
    return;
  }
  if (m_Worksheet.empty()) {
    inform("You must enter a valid worksheet name.");
    return;
  }
  const int row = m_LinkList.GetNextSelectedItem(position);
  xlslinkinfo oldLink;
  GetRowLink(oldLink, row);
  xlslinkinfo newLink;
  newLink.workbookPath = m_Workbook;
  newLink.worksheet = m_Worksheet;
  newLink.range = m_Selection;
  if (CXlsLinkMan::KeyEquals(newLink, oldLink))
    return;
  if (!m_LinkMan.UpdateLink(newLink, oldLink)) {
    inform("Unable to update the specified link.");
    return;
  }
  m_LinkList.DeleteItem(row);
  bool shown = false;
  for (int other = 0; other < m_LinkList.GetItemCount() && !shown; ++other) {
    xlslinkinfo otherLink;
    GetRowLink(otherLink, other);
    shown = CXlsLinkMan::KeyEquals(otherLink, newLink) != 0;
  }
  if (!shown)
    InsertLinkRow(newLink, row);
  m_Workbook.clear();
  m_Worksheet.clear();
  m_Selection.clear();
  UpdateData(false);
}

// Excel stays open and visible for the user: only the dispatch objects are released.
void CXlsLinkManDlg::OnOpenWorkbookClicked() {
  if (!UpdateData(true) || m_Workbook.empty())
    return;
  const std::string path = ResolveWorkbookPath(m_Workbook);
  if (!win::PathFileExistsA(path) || !ExcelUtils::StartExcel(1))
    return;
  ExcelUtils::OpenAndShowRange(path, m_Worksheet, m_Selection, 1, 0);
  ExcelUtils::ReleaseExcel();
}

void CXlsLinkManDlg::browseFolder(std::string &folder) {
  classlib::BROWSEINFOA info;
  info.hwndOwner = m_hWnd;
  info.lpszTitle = "Pick a Directory";
  info.ulFlags = classlib::BIF_RETURNONLYFSDIRS | classlib::BIF_DONTGOBELOWDOMAIN;
  const classlib::LPITEMIDLIST itemList = classlib::SHBrowseForFolderA(info);
  if (itemList == nullptr)
    return;
  if (classlib::SHGetPathFromIDListA(itemList, folder))
    UpdateData(false);
  classlib::CoTaskMemFree(itemList);
}

void CXlsLinkManDlg::OnBrowseOldFolderClicked() { browseFolder(m_OldFolder); }

void CXlsLinkManDlg::OnBrowseNewFolderClicked() { browseFolder(m_NewFolder); }

void CXlsLinkManDlg::OnReplaceClicked() {
  if (!UpdateData(true))
    return;
  if (m_OldFolder.empty() || m_NewFolder.empty()) {
    inform("You must enter a valid folder.");
    return;
  }
  if (!win::PathFileExistsA(m_NewFolder) &&
      MessageBox("The new folder does not exist. Are you sure you want to replace the old folder "
                 "with this new folder?",
                 kCaption, classlib::kMbYesNo) != classlib::kIdYes)
    return;
  appendBackslash(m_OldFolder);
  appendBackslash(m_NewFolder);
  const std::optional<std::string> oldFolder = rebuiltFolder(m_OldFolder);
  const std::optional<std::string> newFolder = rebuiltFolder(m_NewFolder);
  if (!oldFolder || !newFolder) {
    inform("You must enter a valid folder.");
    return;
  }
  if (!ReplaceLink(*oldFolder, *newFolder))
    return;
  m_Workbook.clear();
  m_Worksheet.clear();
  m_Selection.clear();
  UpdateData(false);
  m_LinkMan.ReplaceFolder(*oldFolder, *newFolder);
  FillLinkList();
  inform("Succeed to replace " + *oldFolder + " with " + *newFolder + ".");
}

int CXlsLinkManDlg::ReplaceLink(const std::string &oldFolder, const std::string &newFolder) {
  std::vector<ElementId> leftUnchanged;
  try {
    std::unique_ptr<ScanCriteria> criteria = mdlScanCriteria_create();
    mdlScanCriteria_addSingleElementTypeTest(criteria.get(), CELL_HEADER_ELM);
    mdlScanCriteria_setModel(criteria.get(), mdlModelRef_getActive());
    mdlScanCriteria_setReturnType(criteria.get(), 1, 0, 0);
    std::array<FilePos, kScanBufferPositions> buffer{};
    FilePos filePos = 0;
    int status = ustation::kBufferFull;
    while (status == ustation::kBufferFull) {
      std::size_t delivered = 0;
      status = mdlScanCriteria_scan(criteria.get(), buffer, &delivered, &filePos);
      for (std::size_t i = 0; i < delivered; ++i) {
        const FilePos position = buffer[i];
        if (IsLinkedTableCell(position) != 1)
          continue;
        MSElement element;
        if (mdlElement_read(&element, mdlModelRef_getActive(), position) != ustation::kSuccess)
          continue;
        xlslinkinfo link;
        if (!ReadLinkInfo(element, &link))
          continue;
        const std::optional<std::string> workbookPath =
            ReplacedFolderPath(link.workbookPath, oldFolder, newFolder);
        if (!workbookPath) {
          leftUnchanged.push_back(mdlElement_getID(element));
          continue;
        }
        // A path stored longer than a link text keeps it: rewriting would cut it.
        if (win::ansiToWide(*workbookPath).size() > kLinkManTextChars)
          continue;
        std::u16string wide;
        mdlCnv_convertMultibyteToUnicode(*workbookPath, &wide, kLinkManTextChars);
        if (mdlLinkage_setStringLinkage(&element, kLinkWorkbookKey, wide) == ustation::kSuccess)
          mdlElement_rewrite(element, nullptr, position);
      }
    }
    mdlScanCriteria_free(criteria);
  } catch (...) {
    inform("Unknown fatal error raised in ReplaceLink.");
    return 0;
  }
  if (!leftUnchanged.empty()) {
    std::string text;
    for (const ElementId id : leftUnchanged)
      text += (text.empty() ? "" : "\n") + ("The link of table " + std::to_string(id) +
                                            " was left unchanged: its new path would be too long.");
    inform(text);
  }
  return 1;
}
