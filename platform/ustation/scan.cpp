#include "platform/ustation/scan.h"

std::unique_ptr<ScanCriteria> mdlScanCriteria_create() { return std::make_unique<ScanCriteria>(); }

int mdlScanCriteria_addSingleElementTypeTest(ScanCriteria *criteria, int type) {
  if (!criteria)
    return ustation::kError;
  criteria->types.insert(type);
  return ustation::kSuccess;
}

int mdlScanCriteria_setModel(ScanCriteria *criteria, DgnModelRef *model) {
  if (!criteria || !model)
    return ustation::kError;
  criteria->model = model;
  return ustation::kSuccess;
}

int mdlScanCriteria_setReturnType(ScanCriteria *criteria, int returnType, int, int) {
  if (!criteria || returnType != 1)
    return ustation::kError;
  criteria->returnType = returnType;
  return ustation::kSuccess;
}

int mdlScanCriteria_scan(ScanCriteria *criteria, std::span<FilePos> buffer, std::size_t *delivered,
                         FilePos *filePos) {
  if (!criteria || !criteria->model || !delivered || !filePos)
    return ustation::kError;
  *delivered = 0;
  const auto &elements = criteria->model->elements();
  std::size_t index = *filePos == 0 ? 0 : *filePos - 1;
  for (; index < elements.size(); ++index) {
    const auto &stored = elements[index];
    if (stored.deleted ||
        (!criteria->types.empty() && !criteria->types.count(stored.descr->el.type)))
      continue;
    if (*delivered == buffer.size()) {
      *filePos = stored.filePos;
      return ustation::kBufferFull;
    }
    buffer[(*delivered)++] = stored.filePos;
  }
  *filePos = static_cast<FilePos>(elements.size() + 1);
  return kScanEndOfModel;
}

void mdlScanCriteria_free(std::unique_ptr<ScanCriteria> &criteria) { criteria.reset(); }
