#include "platform/ustation/dynamics.h"

#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"

int mdlDynamic_setElmDescr(const MSElementDescr *descr) {
  auto &loop = ustation::Session::instance().commands();
  if (!descr || loop.defaultActive())
    return ustation::kError;
  loop.active().dynamicsElement = descr;
  return ustation::kSuccess;
}

int mdlAccuSnap_enableSnap(int enable) {
  auto &loop = ustation::Session::instance().commands();
  if (loop.defaultActive())
    return ustation::kError;
  loop.active().accuSnap = enable != 0;
  win::ObservableLog::instance().record("accuSnap", enable ? "on" : "off");
  return ustation::kSuccess;
}

DynamicsBufferPointer::operator MSElementDescr *() const {
  return ustation::Session::instance().commands().dynamicsBuffer();
}

int mdlElement_transform(MSElementDescr *out, const MSElementDescr *in,
                         const Transform &transform) {
  if (!out || !in)
    return ustation::kError;
  if (out != in)
    *out = std::move(*in->clone());
  ustation::ElementTransformer transformer(transform);
  ustation::forEachElement(*out, [&](MSElement &element) { transformer.apply(element); });
  return ustation::kSuccess;
}
