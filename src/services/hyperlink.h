#pragma once

#include "platform/classlib/wnd.h"
#include "platform/win/gdi.h"
#include "platform/win/resources.h"

#include <string>

// A self-drawn link: its text in the normal colour, in the hover colour while the mouse is over
// it; a click opens its address through the shell.
class CHyperlink : public classlib::CWnd {
public:
  CHyperlink();
  // Deletes the font.
  ~CHyperlink() override;

  void SetColors(win::COLORREF hover, win::COLORREF normal, win::COLORREF background);
  void SetText(std::string text) { text_ = std::move(text); }
  void SetURL(std::string address) { address_ = std::move(address); }
  // Takes effect when the window is made.
  void SetUnderline(bool underline) { underline_ = underline; }
  void SetLinkCursor(win::HCURSOR cursor) { cursor_ = cursor; }
  void SetLogFont(win::LOGFONTA description);
  // Makes the link's window over the placeholder, in its place, with its font; false when the
  // window class or the window cannot be made.
  bool CreateFromStatic(classlib::CWnd &placeholder, int controlId);

  win::COLORREF currentColor() const { return current_; }
  win::HFONT font() const { return font_; }

protected:
  const classlib::MessageMap &GetMessageMap() const override;

private:
  win::LRESULT OnPaint(win::WPARAM, win::LPARAM);
  win::LRESULT OnLButtonUp(win::WPARAM, win::LPARAM);
  win::LRESULT OnMouseMove(win::WPARAM, win::LPARAM);
  win::LRESULT OnSetCursor(win::WPARAM, win::LPARAM);
  win::LRESULT OnCaptureChanged(win::WPARAM, win::LPARAM);
  void replaceFont(win::HFONT font);

  win::COLORREF current_ = 0xFF0000;
  win::COLORREF hover_ = 0x0000FF;
  win::COLORREF background_ = 0;
  win::COLORREF normal_ = 0;
  std::string text_;
  std::string address_;
  win::HFONT font_ = nullptr;
  bool underline_ = false;
  win::HCURSOR cursor_;
};
