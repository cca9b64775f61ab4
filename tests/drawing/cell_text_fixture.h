#pragma once

#include "platform/ustation/element.h"
#include "platform/ustation/element_create.h"
#include "src/model/cell.h"
#include "src/model/options.h"
#include "src/model/registry_store.h"
#include "tests/model/current_options.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace drawingtest {

// Fresh platform, options with a text width factor of 1 and an empty table cell. Cells from
// textCell are in the DGN font STANDARD at size 10, so every character is 10 wide.
class CellTextFixture : public ::testing::Test {
protected:
  CellTextFixture() {
    EXPECT_EQ(mdlCell_create(&table_.el, u"Cell_Gridmarq", nullptr, false), ustation::kSuccess);
    options().TextWFactor = 1.0;
  }

  GridmarqSetup &options() { return current_.options; }

  // At (10, 20), 100 wide and 30 high, left and top aligned.
  static CGmCell textCell(std::u16string_view text) {
    CGmCell cell;
    cell.SetText(text);
    cell.SetLeft(10);
    cell.SetTop(20);
    cell.SetWidth(100);
    cell.SetHeight(30);
    cell.SetMergeWidth(100);
    cell.SetMergeHeight(30);
    cell.SetHorizontalAlignment(office::kXlLeft);
    cell.SetVerticalAlignment(office::kXlTop);
    cell.GetFont()->name = "STANDARD";
    cell.GetFont()->size = 10;
    return cell;
  }

  static void setPreference(const char *entry, const std::string &text) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileString("Gridmarq", entry, text);
  }
  static void setPreference(const char *entry, int value) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileInt("Gridmarq", entry, value);
  }

  testsupport::ScopedPlatformRoot root_;
  modeltest::ScopedCurrentOptions current_;
  MSElementDescr table_;
};

} // namespace drawingtest
