#include "src/services/hyperlink.h"

#include "platform/win/mouse.h"
#include "platform/win/shell.h"
#include "platform/win/window_class.h"
#include "platform/win/window_geometry.h"

namespace {

constexpr const char *kHyperlinkClass = "HyperlinkWnd";

} // namespace

CHyperlink::CHyperlink() : cursor_(win::LoadCursorA(nullptr, win::IDC_ARROW)) {}

CHyperlink::~CHyperlink() { replaceFont(nullptr); }

void CHyperlink::replaceFont(win::HFONT font) {
  if (font_ != nullptr)
    win::DeleteObject(font_);
  font_ = font;
}

void CHyperlink::SetColors(win::COLORREF hover, win::COLORREF normal, win::COLORREF background) {
  hover_ = hover;
  normal_ = normal;
  background_ = background;
}

void CHyperlink::SetLogFont(win::LOGFONTA description) {
  replaceFont(win::CreateFontIndirectA(description));
}

bool CHyperlink::CreateFromStatic(classlib::CWnd &placeholder, int controlId) {
  win::WNDCLASSA windowClass;
  windowClass.style = win::CS_HREDRAW | win::CS_VREDRAW;
  windowClass.lpszClassName = kHyperlinkClass;
  if (win::RegisterClassA(windowClass) == 0 &&
      win::GetLastError() != static_cast<win::DWORD>(win::ERROR_CLASS_ALREADY_EXISTS))
    return false;
  const win::HWND parent = win::GetParent(placeholder.GetSafeHwnd());
  win::RECT rect;
  win::GetWindowRect(placeholder.GetSafeHwnd(), rect);
  win::POINT topLeft{rect.left, rect.top};
  win::POINT bottomRight{rect.right, rect.bottom};
  win::ScreenToClient(parent, topLeft);
  win::ScreenToClient(parent, bottomRight);
  const win::RECT place{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  const bool created =
      CreateRouted(kHyperlinkClass, "", win::WS_CHILD | win::WS_VISIBLE, parent, controlId, &place);
  win::LOGFONTA description;
  const auto placeholderFont =
      reinterpret_cast<win::HFONT>(placeholder.SendMessage(win::WM_GETFONT));
  win::GetObjectA(placeholderFont, description);
  if (underline_)
    description.lfUnderline = 1;
  replaceFont(win::CreateFontIndirectA(description));
  return created;
}

const classlib::MessageMap &CHyperlink::GetMessageMap() const {
  static const classlib::MessageMap map{
      &CWnd::GetMessageMap(),
      {classlib::onMessage(win::WM_PAINT, &CHyperlink::OnPaint),
       classlib::onMessage(win::WM_LBUTTONUP, &CHyperlink::OnLButtonUp),
       classlib::onMessage(win::WM_MOUSEMOVE, &CHyperlink::OnMouseMove),
       classlib::onMessage(win::WM_SETCURSOR, &CHyperlink::OnSetCursor),
       classlib::onMessage(win::WM_CAPTURECHANGED, &CHyperlink::OnCaptureChanged)}};
  return map;
}

win::LRESULT CHyperlink::OnPaint(win::WPARAM, win::LPARAM) {
  win::PAINTSTRUCT paint;
  const win::HDC dc = win::BeginPaint(m_hWnd, paint);
  const win::HFONT previous = win::SelectObject(dc, font_);
  win::SetBkColor(dc, background_);
  win::SetTextColor(dc, current_);
  win::TextOutA(dc, 0, 0, text_);
  win::SelectObject(dc, previous);
  win::EndPaint(m_hWnd, paint);
  return 0;
}

win::LRESULT CHyperlink::OnLButtonUp(win::WPARAM wParam, win::LPARAM lParam) {
  win::ShellExecuteA(nullptr, "open", address_, "", "", win::SW_SHOW);
  return win::DefWindowProcA(m_hWnd, win::WM_LBUTTONUP, wParam, lParam);
}

win::LRESULT CHyperlink::OnMouseMove(win::WPARAM wParam, win::LPARAM lParam) {
  win::POINT point{win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
  win::ClientToScreen(m_hWnd, point);
  win::RECT rect;
  win::GetWindowRect(m_hWnd, rect);
  if (win::PtInRect(rect, point)) {
    win::SetCapture(m_hWnd);
    current_ = hover_;
  } else {
    current_ = normal_;
    win::ReleaseCapture();
  }
  win::InvalidateRect(m_hWnd, nullptr, true);
  return win::DefWindowProcA(m_hWnd, win::WM_MOUSEMOVE, wParam, lParam);
}

win::LRESULT CHyperlink::OnSetCursor(win::WPARAM, win::LPARAM) {
  win::SetCursor(cursor_);
  return 1;
}

win::LRESULT CHyperlink::OnCaptureChanged(win::WPARAM wParam, win::LPARAM lParam) {
  if (reinterpret_cast<win::HWND>(lParam) != m_hWnd) {
    current_ = normal_;
    win::ReleaseCapture();
    win::InvalidateRect(m_hWnd, nullptr, true);
  }
  return win::DefWindowProcA(m_hWnd, win::WM_CAPTURECHANGED, wParam, lParam);
}
