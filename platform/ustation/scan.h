#pragma once

#include "platform/ustation/design_model.h"

#include <memory>
#include <set>
#include <span>

// Scanning a model for the file positions of its elements (top-level, not deleted) of given
// types.

inline constexpr int kScanEndOfModel = 10;

struct ScanCriteria {
  DgnModelRef *model = nullptr;
  std::set<int> types; // empty: every type
  int returnType = 1;  // 1: file positions
};

std::unique_ptr<ScanCriteria> mdlScanCriteria_create();
int mdlScanCriteria_addSingleElementTypeTest(ScanCriteria *criteria, int type);
int mdlScanCriteria_setModel(ScanCriteria *criteria, DgnModelRef *model);
int mdlScanCriteria_setReturnType(ScanCriteria *criteria, int returnType, int, int);
// Fills the buffer with the positions from *filePos on (0 or 1: from the start) and sets
// *delivered to their count and *filePos to where the next scan goes on. Answers
// ustation::kBufferFull when the buffer filled before the end of the model, kScanEndOfModel
// otherwise.
int mdlScanCriteria_scan(ScanCriteria *criteria, std::span<FilePos> buffer, std::size_t *delivered,
                         FilePos *filePos);
void mdlScanCriteria_free(std::unique_ptr<ScanCriteria> &criteria);
