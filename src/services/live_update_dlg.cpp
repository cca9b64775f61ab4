#include "src/services/live_update_dlg.h"

#include "platform/classlib/message_box.h"
#include "platform/net/http_client.h"
#include "platform/ustation/native_window.h"
#include "platform/win/gdi.h"
#include "src/model/uti_func.h"
#include "src/resources/product_resources.h"
#include "src/services/product_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kHyperlinkId = 3556;
constexpr const char *kUpdateList = "updatelist/checkforupdate.txt";

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(const std::string &text) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
  const auto end = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  return begin < end ? std::string(begin, end) : std::string();
}

// The leading integer of a version part: optional white space and sign, then digits.
long leadingInteger(const std::string &part) { return std::strtol(part.c_str(), nullptr, 10); }

} // namespace

std::optional<std::string> RemoteVersionOfLine(const std::string &line,
                                               const std::string &lowerCaseKey) {
  const std::size_t at = lowerCase(line).find(lowerCaseKey);
  if (at == std::string::npos)
    return std::nullopt;
  // The version follows the key, wherever in the line the key stands.
  return trimmed(line.substr(at + lowerCaseKey.size()));
}

CLiveUpdateDlg::CLiveUpdateDlg(int parent)
    : CDialog((RegisterProductResources(), kLiveUpdateDlgTemplate),
              mdlNativeWindow_getMainHandle(parent)) {}

bool CLiveUpdateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetupHyperlink();
  hyperlink.ShowWindow(win::SW_HIDE);
  return true;
}

void CLiveUpdateDlg::DoDataExchange(classlib::CDataExchange &exchange) {
  CDialog::DoDataExchange(exchange);
  classlib::DDX_Control(exchange, kUpdateStatusStatic, status);
  classlib::DDX_Control(exchange, kUpdateLinkPlaceholder, placeholder);
}

const classlib::MessageMap &CLiveUpdateDlg::GetMessageMap() const {
  static const classlib::MessageMap map{
      &CDialog::GetMessageMap(),
      {classlib::onBnClicked(kUpdateCheckButton, &CLiveUpdateDlg::OnCheckUpClicked)}};
  return map;
}

void CLiveUpdateDlg::SetupHyperlink() {
  const ProductSettings settings = ProductSettings::Read();
  hyperlink.SetColors(0x0000FF, 0xFF0000, win::GetSysColor(win::COLOR_3DFACE));
  hyperlink.SetText(settings.downloadPage);
  hyperlink.SetLinkCursor(win::LoadCursorA(nullptr, kLinkCursor));
  hyperlink.SetURL(settings.downloadPage);
  hyperlink.SetUnderline(true);
  hyperlink.CreateFromStatic(placeholder, kHyperlinkId);
}

void CLiveUpdateDlg::enableButtons(bool enable) {
  win::EnableWindow(GetDlgItem(kUpdateCheckButton), enable);
  win::EnableWindow(GetDlgItem(classlib::kIdOk), enable);
}

void CLiveUpdateDlg::OnCheckUpClicked() {
  enableButtons(false);
  hyperlink.ShowWindow(win::SW_HIDE);
  CheckForUpdate();
  enableButtons(true);
}

bool CLiveUpdateDlg::CheckForUpdate() {
  status.SetWindowText("Connecting...");
  const ProductSettings settings = ProductSettings::Read();
  net::SessionLimits limits;
  limits.connectTimeoutMs = settings.updateTimeoutMs;
  limits.totalTimeoutMs = settings.updateTimeoutMs;
  net::InternetSession session(limits);
  std::unique_ptr<net::HttpConnection> connection;
  std::unique_ptr<net::HttpFile> file;
  const auto closeAll = [&] {
    if (file)
      file->Close();
    if (connection)
      connection->Close();
    file.reset();
    connection.reset();
  };
  try {
    connection = session.GetHttpConnection(settings.updateServer, settings.updateServerPort);
    if (!connection) {
      status.SetWindowText("Network connection failed.");
      session.Close();
      return false;
    }
    file = connection->OpenRequest("GET", kUpdateList, net::INTERNET_FLAG_EXISTING_CONNECT);
    if (!file)
      throw net::InternetException(0, "The update list could not be requested.");
    file->SendRequest();
    const long code = file->QueryInfoStatusCode();
    if (code != 200) {
      char text[64];
      std::snprintf(text, sizeof text, "Network connection failed: %ld.", code);
      status.SetWindowText(text);
      closeAll();
      session.Close();
      return false;
    }
    char key[64];
    std::snprintf(key, sizeof key, "%s*%s:", "MS", kProductName);
    const std::string lowerCaseKey = lowerCase(key);
    std::string remoteVersion;
    std::string line;
    while (file->ReadString(line))
      if (const auto version = RemoteVersionOfLine(line, lowerCaseKey))
        remoteVersion = *version;
    closeAll();
    if (remoteVersion.empty())
      remoteVersion = kProductVersion;
    if (IsCurrentVersion(remoteVersion)) {
      status.SetWindowText(std::string(kProductName) + " version is current and up-to-date.");
      hyperlink.ShowWindow(win::SW_HIDE);
    } else {
      status.SetWindowText("The new version " + remoteVersion +
                           " is available.\nPlease download the new version by visiting");
      hyperlink.ShowWindow(win::SW_SHOW);
    }
    session.Close();
    return true;
  } catch (const net::InternetException &error) {
    closeAll();
    session.Close();
    status.SetWindowText("Network connection failed.");
    classlib::AfxMessageBox(error.report());
    return false;
  }
}

bool CLiveUpdateDlg::IsCurrentVersion(const std::string &remoteVersion) const {
  std::vector<std::string> own;
  std::vector<std::string> remote;
  CUtiFunc::Split(kProductVersion, '.', own);
  CUtiFunc::Split(remoteVersion, '.', remote);
  for (std::size_t i = 0; i < std::min(own.size(), remote.size()); ++i) {
    const long r = leadingInteger(remote[i]);
    const long o = leadingInteger(own[i]);
    if (r > o)
      return false;
    if (o > r)
      return true;
  }
  return true;
}
