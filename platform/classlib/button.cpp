#include "platform/classlib/button.h"

#include "platform/classlib/control_state.h"

namespace classlib {

int CButton::GetCheck() const {
  const ControlState *state = ControlStateOf(m_hWnd);
  return state != nullptr && state->kind == ControlKind::CheckBox ? state->check : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  ControlState *state = ControlStateOf(m_hWnd);
  if (state != nullptr && state->kind == ControlKind::CheckBox)
    state->check = check == BST_UNCHECKED ? BST_UNCHECKED : BST_CHECKED;
}

} // namespace classlib
